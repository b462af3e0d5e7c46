/*
 * Creates the camp store on first use, drops it on reset, and connects it to the player record
 * through callbacks.
 */
#include "src/layer/camp/CampDatas.h"

#include "engine/platform/Singleton.h"
#include "src/data/GameUser.h"

CampDatas& CampDatas::getInstance() {
  return engine::Singleton<CampDatas>::get([] { return new CampDatas(); });
}

void CampDatas::resetInstance() {
  engine::Singleton<CampDatas>::reset();
}

// Each callback looks the store up when called instead of capturing it, so none keeps a reference
// to a store that resetInstance dropped.
void CampDatas::linkPlayerRecord() {
  auto& links = gameUser().links();
  links.setCampWarLatestResult = [](const Value& r) { getInstance().setCampWarLatestResult(r); };
  links.setSelfPerDayForce = [](const Value& v) { getInstance().setSelfPerDayForce(v); };
  links.getSelfPerDayForce = [] { return getInstance().getSelfPerDayForce(); };
  links.setSelfAllForce = [](const Value& v) { getInstance().setSelfAllForce(v); };
  links.getSelfAllForce = [] { return getInstance().getSelfAllForce(); };
}

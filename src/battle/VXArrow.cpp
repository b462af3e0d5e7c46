#include "src/battle/VXArrow.h"

#include "src/battle/animals/HeroScript.h"

std::shared_ptr<VXArrow> VXArrow::createWithParams(const Params& params) {
  std::shared_ptr<VXArrow> arrow(new VXArrow());
  // A missing image leaves the arrow empty; the texture cache reports it once.
  if (!params.fileName.empty()) arrow->setTexture(params.fileName);
  if (params.autoRotate) arrow->scheduleUpdate();
  return arrow;
}

void VXArrow::update(float) {
  engine::Vec2 now = getPosition();
  if (_recorded < 2) {
    _posRecord[_recorded++] = now;
  } else {
    _posRecord[0] = _posRecord[1];
    _posRecord[1] = now;
  }
  if (_recorded < 2) return;
  HeroScript::turnAlongFlight(*this, _posRecord[0], _posRecord[1]);
}

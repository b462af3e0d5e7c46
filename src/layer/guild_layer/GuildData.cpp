/*
 * Builds a guild page and a reusable title plate. createGuildLayer() reads the player's guild from
 * the user data, puts a name or a fallback text on the plate with a notice below, and hands the
 * finished page to LayerManager, which opens it over the given parent.
 */
#include "src/layer/guild_layer/GuildData.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXLabel.h"
#include "src/macro/Macro.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"

namespace {

constexpr const char* kNoGuild = "尚未加入帮派";
constexpr const char* kComingSoon = "帮派功能敬请期待";
constexpr engine::Size kTitleSize{277, 34};

}  // namespace

std::shared_ptr<engine::Node> GuildData::createTitleNameBg(engine::Size size) {
  return vx::getScaleNode(kTitlePlate, size);
}

std::shared_ptr<engine::Node> GuildData::createGuildLayer(const GuildLayerParams& params) {
  auto page = vx::createBasePageLayer();
  page->setName(kLayerName);
  auto size = page->getContentSize();
  // Half the height left under the top bar: 1136 with a bar of 100 gives 518, so the plate is
  // centred at 558 and the notice at 498.
  float middle = (size.height - page->topBarHeight) / 2;

  std::string name = engine::json::toText(gameUser().getGuildName());
  // Both a positive id and a name are required; an id with an empty name shows the no-guild text
  // instead of a blank plate.
  bool inGuild = gameUser().getGuildId() > 0 && !name.empty();
  auto plate = createTitleNameBg(kTitleSize);
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(size.width / 2, middle + 40);
  page->addChild(plate);
  auto title = VXLabel::create(inGuild ? name : std::string(kNoGuild), 22);
  title->setName("guildName");
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(kTitleSize.width / 2, kTitleSize.height / 2);
  plate->addChild(title);

  auto notice = VXLabel::create(kComingSoon, 22);
  notice->setName("guildNotice");
  notice->setAnchorPoint({0.5f, 0.5f});
  notice->setPosition(size.width / 2, middle - 20);
  page->addChild(notice);

  LayerManager::addLayout(page, {.par = params.parNode});
  return page;
}

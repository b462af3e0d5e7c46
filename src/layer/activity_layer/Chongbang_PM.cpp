/*
 * Lays out the page from one race record. build opens the race first and goes no further without
 * one; then come the rules picture and the band in the top 140, the leaders at the left below them
 * and the scrolling reward tiers at the right. cleanup ends the scheduler that openRace supplied.
 */
#include "src/layer/activity_layer/Chongbang_PM.h"

#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/OnlineReward.h"
#include "src/gui/RichTextReader.h"
#include "src/gui/VXTableView.h"
#include "src/layer/activity_layer/PackTabWidgets.h"
#include "src/layer/activity_layer/RankRaceBand.h"
#include "src/macro/Macro.h"
#include "src/manager/GlobalScheduler.h"

namespace json = engine::json;

namespace {

constexpr const char* kPlacePrefix = "res/activities/chongbang/num";
constexpr float kHeaderHeight = 140;
constexpr float kStandingsWidth = 300;
constexpr engine::Size kTierCell{485, 124};

}  // namespace

std::shared_ptr<Chongbang_PM> Chongbang_PM::create(const ActivityTabParams& params) {
  std::shared_ptr<Chongbang_PM> page(new Chongbang_PM());
  page->build(params);
  return page;
}

void Chongbang_PM::build(const ActivityTabParams& params) {
  initTabPage(params);
  _scheduler = rankRace::openRace(*this, params.httpData, _race);
  // A null scheduler means there is no race to show: the page stays a bare tab, with _tiers empty
  // and _tierList null. The calls below rely on this check, as addBand gets the dereferenced
  // scheduler.
  if (!_scheduler) return;
  const engine::Size size = getContentSize();
  rankRace::addRulesPicture(*this, _race.sign, {0.5f, 1}, {size.width / 2, size.height - 2});
  rankRace::addBand(*this, _race, *_scheduler, kCountdownName, size.height - kHeaderHeight + 16,
                    size.width);
  addStandings(size.height - kHeaderHeight);

  // _tiers has to be filled before reloadData below, since the list's handlers read it. A race
  // kind without tiers still gets its list, with no rows.
  _tiers = OnlineReward::raceRows(_race.sign);
  if (_tiers.empty()) std::printf("rank race: no reward tiers for race kind %d\n", _race.sign);
  _tierList = packWidgets::verticalList(
      {kTierCell.width, size.height - kHeaderHeight - 4}, kTierCell,
      [this] { return static_cast<long>(_tiers.size()); },
      [this](engine::TableViewCell& cell, long idx) {
        const auto& row = _tiers[static_cast<std::size_t>(idx)];
        auto bg = vx::getScaleNode(kBlockBg, {kTierCell.width, kTierCell.height - 6});
        cell.addChild(bg, 0);
        auto text = vx::createLabel({.text = json::getString(row, "miaoshu"),
                                     .fontSize = 18,
                                     .color = {255, 220, 120},
                                     .anchor = {0, 1}});
        text->setPosition(12, kTierCell.height - 12);
        cell.addChild(text, 1, "tierText");
        auto mail = vx::createSprite(kMailIcon, {1, 1});
        mail->setPosition(kTierCell.width - 10, kTierCell.height - 8);
        cell.addChild(mail, 1, "tierMail");
        packWidgets::addRewardIcons(cell, OnlineReward::raceRewardSlots(row),
                                    {.centre = {kTierCell.width / 2, 46}, .spacing = 80, .scale = 0.72f});
      });
  _tierList->setName("raceTiers");
  _tierList->setPosition(size.width - kTierCell.width - 4, 0);
  addChild(_tierList, 1);
  _tierList->reloadData();
}

// Splits the height below the header into three equal blocks, however many leaders there are, so
// fewer leaders leave the lower part empty. With top at 360 a block takes 120, its background is
// 112 high, and the three sit at y 244, 124 and 4.
void Chongbang_PM::addStandings(float top) {
  const float blockHeight = top / kShownLeaders;
  const std::string caption = rankRace::standingsCaption(_race.sign) + ":";
  for (std::size_t i = 0; i < _race.list.size() && i < kShownLeaders; ++i) {
    const rankRace::Leader& leader = _race.list[i];
    auto block = vx::getScaleNode(kBlockBg, {kStandingsWidth, blockHeight - 8});
    block->setPosition(4, top - static_cast<float>(i + 1) * blockHeight + 4);
    block->setName("standing_" + std::to_string(i + 1));
    addChild(block, 1);
    const float mid = (blockHeight - 8) / 2;
    // The place comes from the order of the list and not from the entry: the first leader gets
    // num1.png.
    auto place = vx::createSprite(kPlacePrefix + std::to_string(i + 1) + ".png", {0.5f, 0.5f});
    place->setPosition(50, mid);
    block->addChild(place, 1, "standingPlace");
    auto name = vx::createLabel({.text = leader.charName, .fontSize = 20, .anchor = {0, 0.5f}});
    name->setPosition(100, mid + 16);
    block->addChild(name, 1, "standingName");
    // The caption is the client's own and the figure a number: nothing from outside is markup.
    auto figure = RichLabel::createARichText(
        "<color fontSize=18 >" + RichLabel::escape(caption) + "</color><color=#00fcff fontSize=18 >" +
        std::to_string(leader.exp) + "</color>");
    figure->setAnchorPoint({0, 0.5f});
    figure->setPosition(100, mid - 16);
    block->addChild(figure, 1, "standingFigure");
  }
}

void Chongbang_PM::cleanup() {
  // The scheduler is null when build stopped early.
  if (_scheduler) _scheduler->destroy();
  auto& cache = engine::TextureCache::getInstance();
  // Drops the rules picture from the shared cache, so it does not stay in memory on the cache's
  // account once the page has gone.
  cache.removeTextureForKey(rankRace::rulesImage(_race.sign));
  ActivityTabPage::cleanup();
}

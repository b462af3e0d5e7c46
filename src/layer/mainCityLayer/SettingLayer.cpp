/*
 * Builds the pop-up once, from the player record and the hero table as they stand at that moment,
 * and puts it on show before create returns. After that, two inputs drive it: a tap on an avatar
 * and the REFRESH_TOP_INFO event. Both update what the pop-up shows first and then go out through
 * the one callback, which stays empty until the caller sets it on the returned layer. The button
 * closures hold the layer weakly, while the event listener holds a plain pointer and is tied to
 * the layer's lifetime by its owner tag.
 */
#include "src/layer/mainCityLayer/SettingLayer.h"

#include <algorithm>
#include <set>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/macro/Macro.h"
#include "src/manager/PageFrame.h"
#include "src/plugin/Bridge.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {

constexpr engine::Size kPanelSize{620, 400};
constexpr float kAvatarSize = 80;
constexpr float kAvatarGap = 16;
constexpr std::size_t kVisibleRows = 2;

// The hero ids the player owns, in the local store's order, each once.
std::vector<long long> ownedHeroIds() {
  std::vector<long long> ids;
  std::set<long long> seen;
  const json::Value heroes = DBTableHero::getData(json::Value(gameUser().getUserId()));
  if (!heroes.is_array()) return ids;
  for (const auto& hero : heroes) {
    // A row without a usable id, with an id of 0 or below, or with an id met before is passed
    // over, so ids 5, 0, 5, 9 give 5, 9. The set only answers whether an id was seen; the vector
    // keeps the order.
    auto id = json::toInteger<long long>(json::member(hero, "id"));
    if (id && *id > 0 && seen.insert(*id).second) ids.push_back(*id);
  }
  return ids;
}

std::string playerLine() {
  auto& user = gameUser();
  return user.getNickname() + "  Lv." + json::numberText(user.getLevel());
}

}  // namespace

std::shared_ptr<SettingLayer> SettingLayer::create() {
  // The shared pointer must own the layer before build runs, because build calls shared_from_this.
  // The constructor is private, which rules out make_shared.
  auto layer = std::shared_ptr<SettingLayer>(new SettingLayer());
  layer->init({});
  layer->setName(kName);
  layer->build();
  layer->show();
  return layer;
}

// The listener's callback captures a plain this, so it has to go before the layer does.
SettingLayer::~SettingLayer() { vx::removeEventListenersOfOwner(this); }

void SettingLayer::build() {
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode("res/common/dialog_bg.png", kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);

  auto title = VXLabel::create("设置", 24);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 32);
  panel->addChild(title);

  _current = vx::createSprite(
      vxtech::getHeroAvatorImgById(static_cast<int>(gameUser().getTemplateId())), {0.5f, 0.5f});
  _current->setName("currentAvatar");
  // Scales by width to 80 units: a picture 160 wide gets 0.5. The floor of 1 avoids a division by
  // zero for a picture without width.
  _current->setScale(kAvatarSize / std::max(1.f, _current->getContentSize().width));
  _current->setPosition(70, kPanelSize.height - 100);
  panel->addChild(_current);
  _playerLine = VXLabel::create(playerLine(), 22);
  _playerLine->setName("playerLine");
  _playerLine->setAnchorPoint({0, 0.5f});
  _playerLine->setPosition(130, kPanelSize.height - 100);
  panel->addChild(_playerLine);

  auto hint = VXLabel::create("选择头像", 20);
  hint->setAnchorPoint({0, 0.5f});
  hint->setPosition(30, kPanelSize.height - 160);
  panel->addChild(hint);

  std::weak_ptr<engine::Node> self = shared_from_this();
  _avatarIds = ownedHeroIds();
  // Rows of avatars in a view two rows high that scrolls when there are more.
  const float cell = kAvatarSize + kAvatarGap;
  const engine::Size view{kAvatarsPerRow * cell, kVisibleRows * cell};
  // Rounds up to whole rows: 13 heroes give (13 + 5) / 6 = 3 rows, and no heroes give 0.
  const std::size_t rows = (_avatarIds.size() + kAvatarsPerRow - 1) / kAvatarsPerRow;
  const float height = std::max(view.height, rows * cell);
  auto list = engine::ScrollView::create(view);
  list->setName("avatarList");
  list->setDirection(engine::ScrollView::Direction::VERTICAL);
  list->setContainerSize({view.width, height});
  // Starts the list at its first row. Three rows are 288 high in a view of 192, so the offset is
  // -96; with two rows or fewer it is 0.
  list->setContentOffset({0, view.height - height});
  list->setPosition((kPanelSize.width - view.width) / 2, kPanelSize.height - 190 - view.height);
  panel->addChild(list);
  for (std::size_t i = 0; i < _avatarIds.size(); ++i) {
    const long long id = _avatarIds[i];
    auto image = vx::createSprite(vxtech::getHeroAvatorImgById(static_cast<int>(id)));
    image->setScale(kAvatarSize / std::max(1.f, image->getContentSize().width));
    auto button = vx::createButton({.normalNode = image,
                                    .endCallback =
                                        [self, id](engine::Touch&) {
                                          if (auto layer = self.lock())
                                            static_cast<SettingLayer&>(*layer).choose(id);
                                        },
                                    .needEnableWhenMoving = true});
    button->setName(avatarName(id));
    const std::size_t row = i / kAvatarsPerRow, column = i % kAvatarsPerRow;
    // Centres the button in its cell, counting rows down from the top. Index 7 is row 1, column 1:
    // x is 1.5 * 96 = 144 and y is height - 144.
    button->setPosition((column + 0.5f) * cell, height - (row + 0.5f) * cell);
    list->getContainer()->addChild(button);
  }

  auto close = vx::createBtnClose([self] {
    if (auto layer = self.lock()) static_cast<SettingLayer&>(*layer).hide();
  });
  close->setName("settingClose");
  close->setPosition(kPanelSize.width - 20, kPanelSize.height - 20);
  panel->addChild(close);
  addContent(panel);

  // Registered after _playerLine exists, since the callback writes to it.
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_TOP_INFO,
                        .callback =
                            [this](engine::EventCustom&) {
                              refreshPlayerLine();
                              if (_callback) _callback(2, nullptr);
                            },
                        .owner = this});
}

void SettingLayer::refreshPlayerLine() { _playerLine->setString(playerLine()); }

// Changes only the picture shown here; storing the choice is left to whoever set the callback.
void SettingLayer::choose(long long heroId) {
  _current->setTexture(vxtech::getHeroAvatorImgById(static_cast<int>(heroId)));
  if (_callback) _callback(1, json::Value(heroId));
}

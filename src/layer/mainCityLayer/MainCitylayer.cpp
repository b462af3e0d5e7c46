/*
 * Builds the main city screen and keeps its buildings, red dots and tutorial hand in step with the
 * player's data. Construction lays the scrolling background, puts the building items on an empty
 * front layer, adds the menu layer and then applies the stored building records. Later changes
 * come in as global events, as callbacks from building items and pop-ups, or as records picked up
 * in onEnter, and they end in the refresh methods that recompute dots and locks. A tap on a
 * building goes through openFunctionsByID, or clickBuilding for the magic tree. Callbacks that may
 * run late hold a weak pointer to the city and test it before touching a member.
 */
#include "src/layer/mainCityLayer/MainCitylayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Animate.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/View.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "src/data/FunctionUnlock.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/VipPrivileges.h"
#include "src/framework/ModuleLoader.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/DefendLogPop.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/pub/MyFullScrollLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/manager/RedPointManage.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/http/ClientHttp.h"
#include "src/plugin/Bridge.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {

// The global names the city listens to; its cleanup removes its own listeners of them.
constexpr std::string_view kGlobalEvents[] = {
    CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, CUSTOM_EVENT::REFRESH_MAINCITY_INFO,
    CUSTOM_EVENT::REFRESH_CITY_BUILDINGS,  CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING,
    CUSTOM_EVENT::UPDATE_ACTIVITYMENUS,    CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER,
};

constexpr int kPostOffice = 10;
// The level must be above this value: a player of level 15 gets no tip, one of level 16 does.
constexpr int kWarTipsMinLevel = 15;
// Seconds during which a shown tip blocks further ones.
constexpr double kWarTipsPause = 10;
constexpr double kCollectDelay = 0.01;
constexpr int kDefendLogZ = 50;

constexpr int kMagicTree = 3;
constexpr GuidePosition kRecruitGuideStep{.group = 1, .index = 3};
constexpr int kTrialHall = 1;
constexpr int kRecruitHall = 2;
constexpr int kForge = 5;
constexpr int kRankingHall = 6;
constexpr int kCampGate = 9;
// Passed to gotoSpecifiedBuild as its double noAnimation argument, where other callers pass true,
// which arrives as 1.
constexpr double kPointerScroll = 0.5;

// The steps whose building is scrolled to the centre before they show.
struct PreScroll {
  std::vector<GuidePosition> at;
  int building;
  bool dropWorldBoss;  // the world boss result pop-up goes first
};
// The first row that holds the current step decides. Step {16, 2}, for example, removes the world
// boss pop-up and scrolls to building 1, while {6, 2} scrolls to building 5 and leaves the pop-up
// alone.
const PreScroll kPreScrolls[] = {
    {{{7, 2}, {11, 2}, {12, 2}, {15, 2}, {16, 2}, {17, 2}, {19, 2}, {20, 2}, {21, 2}, {22, 2}},
     kTrialHall,
     true},
    {{{1, 2}}, kRecruitHall, false},
    {{{6, 2}}, kForge, false},
    {{{9, 2}}, kCampGate, false},
    {{{14, 2}}, kRankingHall, false},
};
// The result points into the constant table, so it stays valid for the whole run; null means the
// step needs no scroll.
const PreScroll* preScrollOf(GuidePosition at) {
  for (const auto& row : kPreScrolls) {
    if (std::find(row.at.begin(), row.at.end(), at) != row.at.end()) return &row;
  }
  return nullptr;
}
const std::vector<GuidePosition> kTrialHallSteps = {{12, 2}, {13, 2}, {14, 2}, {15, 2},
                                                    {16, 2}, {18, 2}, {19, 2}, {20, 2}};
constexpr std::string_view kNewsFrames = "res/friends/new/zuixinxiaoxi_";
constexpr int kNewsFrameCount = 8;
constexpr double kNewsFrameTime = 0.1;
constexpr int kNewsSpriteTag = 11;

// LimitBattleType: 1 world boss, 2 guild war, 3 wild battlefield, 4 camp war.
constexpr int kLimitBattleKinds[] = {1, 2, 3, 4};

// The numbered images of a frame set.
std::vector<std::string> numbered(std::string_view stem, int first, int last) {
  // Both ends are included and the numbers are not padded: the bird's stem ends in "0", so 1 to 20
  // gives "..._01.png" up to "..._020.png". A last below first gives an empty list.
  std::vector<std::string> files;
  for (int i = first; i <= last; ++i)
    files.push_back(std::string(stem) + std::to_string(i) + ".png");
  return files;
}

engine::Animation animationOf(const std::vector<std::string>& files, double perFrame) {
  return {.frames = files, .delayPerUnit = perFrame};
}

}  // namespace

// Two steps are needed because init reaches shared_from_this through showAttackPop, and that works
// only once a shared_ptr owns the object.
std::shared_ptr<MainCitylayer> MainCitylayer::create(const json::Value& mark) {
  auto layer = std::make_shared<MainCitylayer>();
  layer->init(mark);
  return layer;
}

// The listeners capture a plain this, so none may outlive the object. This covers a city that is
// destroyed without cleanup having run.
MainCitylayer::~MainCitylayer() {
  vx::removeEventListenersOfOwner(this);
}

std::string MainCitylayer::stripImage(int strip, int j) {
  return "res/homecity/cityworld_bg" + std::to_string(strip) + "_" + std::to_string(j) + ".png";
}

// The order matters: the building records are read before initUI, which applies them, and the
// listeners are registered before the first red-point events are sent at the end.
void MainCitylayer::init(const json::Value& mark) {
  VXDialog::init(0);
  touch().setSwallowTouches(false);
  setName(std::string(kName));
  setContentSize(engine::View::getInstance().getDesignSize());
  _guide = json::getBool(mark, "guide");

  vxtech::submitPlayerData(kRoleEnter);
  vxtech::submitPlayerData(kRoleLevel);

  vx::setVIPExist(false);
  vx::setVIPRewardExist(false);
  _buildingAmountOfVIP = VipPrivileges::concurrentUpgradeRow();
  // The second value is handed to the upgrade pop-up as "needVip" in clickBuilding.
  std::tie(_buildSpeedUpVIP, _buildLevelUpVIP) = VipPrivileges::buildAboutVip();
  _builds = json::member(UserDataMgr::getInstance().getMainCityData(), "builds");
  // Anything other than an array becomes an empty one, so refreshData simply loops over nothing.
  if (!_builds.is_array()) _builds = json::Value::array();

  vx::addEventListenerWithNode({.name = CUSTOM_EVENT::REFRESH_FUNCTION_REDPOINT,
                                .callback = [this](engine::EventCustom&) {
                                  reFreshFunctionRedPoint();
                                },
                                .node = this,
                                .owner = this});
  registerNotifications();
  initUI();
  RedPointManage::getInstance().create();
  // It works by dispatching events, so it needs both the listeners from registerNotifications and
  // the buildings and menu layer from initUI.
  reFreshFunctionRedPoint();  // the marks follow the states just computed, not the last city's
  gameUser().field("_isInGame") = true;
  auto& music = MusicManager::getInstance();
  music.setBackMusic(vx::resource.music.music_bgm_main);
  music.switchBackMusic();
}

// The exit request answers through a callback that can come after the city is gone, hence the weak
// pointer test before this is used.
bool MainCitylayer::onBackKey() {
  std::weak_ptr<engine::Node> weak = shared_from_this();
  vxtech::toExitGame([this, weak] {
    if (weak.lock()) showLogoutDialog();
  });
  return true;
}

void MainCitylayer::showLogoutDialog() {
  // One exit dialog at a time, however many exit requests the native side answers.
  if (getChildByName(kLogoutDialogName)) return;
  auto dialog = VXConfirmDialog::createWithParams(
      {.msg = std::string(LANGUAGE_TIPS_WORDS121), .rightCallback = [] {
         vxtech::submitPlayerData(kRoleExit);
         vxtech::gameExit();
       }});
  dialog->setName(std::string(kLogoutDialogName));
  // The callback is stored in the dialog itself, so capturing the shared_ptr would make the dialog
  // own itself and never be freed. Removing it from the city also frees its name, which lets a
  // later back key open a new dialog.
  VXConfirmDialog* raw = dialog.get();
  dialog->setHideCallback([raw] { raw->removeFromParent(); });
  addChild(dialog, kLogoutDialogZ);
}

// One listener is registered per name and the callback branches on the captured name. All carry
// this as owner, which is how cleanup and the destructor remove them together.
void MainCitylayer::registerNotifications() {
  for (auto name : kGlobalEvents) {
    vx::addEventListener({.name = name,
                          .callback =
                              [this, name](engine::EventCustom& event) {
                                const auto& data = event.data();
                                if (name == CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT) {
                                  freshRedNotifications(data);
                                } else if (name == CUSTOM_EVENT::REFRESH_MAINCITY_INFO) {
                                  refreshBaseInfo();
                                } else if (name == CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING) {
                                  gotoSpecifiedBuilding(data);
                                } else if (name == CUSTOM_EVENT::REFRESH_CITY_BUILDINGS) {
                                  applyBuildingRecord(data);
                                } else if (name == CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER) {
                                  showBattleTips(data);
                                }
                              },
                          .owner = this});
  }
}

// Applies a record to a building that is on screen. A record without a usable id, or for a
// building that was not created, is left in the store.
void MainCitylayer::applyBuildingRecord(const json::Value& record) {
  auto id = json::toInteger<int>(json::member(record, "buildId"));
  if (!id) return;
  auto* building = getBuilding(*id);
  if (!building) return;
  building->setProperties(record);
  // Dropping the stored copy keeps onEnter from applying the same record a second time.
  UserDataMgr::getInstance().popBuildingData(*id);
}

// Works in one direction: a building that has been unlocked is not locked again here, even if
// canOpen turns false.
void MainCitylayer::refreshBuildingLocks() {
  for (auto& [id, building] : _buildingsTable) {
    if (!building->getUnlock() && building->canOpen()) building->setUnlock(true);
  }
}

// Shows one battle tip at a time. While _currentBattle is set, a further tip is dropped, not
// queued; the timer clears it after ten seconds.
void MainCitylayer::showBattleTips(const json::Value& what) {
  if (gameUser().getLevel() <= kWarTipsMinLevel || !_currentBattle.is_null()) return;
  _currentBattle = vx::displayCampWarTips(what);
  // With no tip shown there is nothing to wait for, so the timer is not started and the next event
  // gets its chance at once.
  if (_currentBattle.is_null()) return;
  scheduleOnce([this](float) { _currentBattle = json::Value(); }, kWarTipsPause, "warTips");
}

// Offers the notification to the news button first, then to the menu layer, and treats it as a
// building's mark only if neither claims it. A name that nobody knows changes nothing.
void MainCitylayer::freshRedNotifications(const json::Value& data) {
  if (data.is_null()) return;
  if (freshNewsBtn(data)) return;
  if (_menuLayer && _menuLayer->freshRedPoints(data)) return;
  std::string name = json::getString(data, "name");
  bool visible = json::getBool(data, "visible");
  auto& user = gameUser();
  // Accepts a null building and a building without a dot, so the branches below can pass on what
  // they looked up.
  auto dot = [](BuildingItem* b, bool on) {
    if (b && b->_redDot) b->_redDot->setVisible(on);
  };
  // This name ignores the "visible" field and recomputes every building's dot. The locks are
  // refreshed first because the upgrade test below reads getUnlock.
  if (name == "build") {
    refreshBuildingLocks();
    for (auto& [id, building] : _buildingsTable) {
      // One reason is enough: an unlocked building that can start an upgrade now, the recruit hall
      // with a positive recruit state, or the post office with mail waiting.
      bool on = (building->getUnlock() && canUpgradeNow(*building)) ||
                (id == kRecruitHall && user.getRecruiteState() > 0) ||
                (id == kPostOffice && user.getEmailAmount() > 0);
      dot(building.get(), on);
    }
  } else if (name == "mail") {
    if (auto* post = getBuilding(kPostOffice)) {
      dot(post, visible);
      post->playSpines(!visible);
    }
    // The stored amount must go to zero too, or the next refreshBaseInfo would find mail and show
    // the dot again.
    if (!visible) user.setEmailAmount(0);
  } else if (name == "chouka") {
    if (auto* hall = getBuilding(kRecruitHall)) {
      // A hide request is ignored while the hall is unlocked, can be upgraded, is not upgrading
      // and has a recruit state of at least 1. A show request skips this test.
      bool keep = hall->canLevelUp() && hall->getUnlock() && hall->getLevelUpState() <= 0 &&
                  user.getRecruiteState() >= 1;
      if (visible || !keep) dot(hall, visible);
    }
  } else if (name == "tiejiangpu") {
    if (auto* forge = getBuilding(kForge)) {
      // A waiting upgrade keeps the forge's dot on when there is nothing left to compose. The dot
      // is turned on only for an unlocked forge.
      bool keep = forge->canLevelUp() && forge->getUnlock() && forge->getLevelUpState() <= 0;
      if (visible && forge->getUnlock()) {
        dot(forge, true);
      } else if (!visible && !keep) {
        dot(forge, false);
      }
    }
  }
}

// Turns the states held by RedPointManage into notifications, which come back to
// freshRedNotifications through the event bus. The "equip" one carries no "visible" field, just
// the name.
void MainCitylayer::reFreshFunctionRedPoint() {
  auto& points = RedPointManage::getInstance();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                    json::Value{{"name", "hero"}, {"visible", points.getHeroRedPointState()}});
  vx::dispatchEvent(
      CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
      json::Value{{"name", "tiejiangpu"}, {"visible", points.getComposeRedPointState()}});
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, json::Value{{"name", "equip"}});
}

// Compares the upgrades in progress with the slots of the player's VIP level. With two slots, one
// running upgrade still gives true and two give false; with no buildings the answer is false.
bool MainCitylayer::canBuildingLevelUp() const {
  if (_buildingsTable.empty()) return false;
  int running = 0;
  for (const auto& [id, building] : _buildingsTable) {
    if (building->getLevelUpState() > 0) ++running;
  }
  // A VIP level beyond the row's columns has no upgrade slot.
  auto slots = VipPrivileges::cell(_buildingAmountOfVIP, static_cast<int>(gameUser().getVip()));
  return slots && running < *slots;
}

// Joins the building's own conditions with the city-wide slot count. Each call may walk the whole
// building table, since the slots are shared by all buildings.
bool MainCitylayer::canUpgradeNow(const BuildingItem& building) const {
  return building.canLevelUp() && building.getLevelUpState() <= 0 && canBuildingLevelUp();
}

// Adds a collection to the running sums and starts the count-up a moment later. The sums are read
// when the timer fires, so gold of 100 and then 50 collected in quick succession is counted as
// 150.
void MainCitylayer::collectAniAndRefreshRes(const BuildingCollect& collect) {
  __addGold += collect.addG;
  __addJade += collect.addJ;
  auto* building = getBuilding(collect.id);
  if (!building || !_menuLayer) return;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  building->scheduleOnce(
      [this, weak, collect](float) {
        // The timer belongs to the building, so the weak pointer is tested first: _menuLayer is a
        // member and must not be read once the city is gone.
        if (weak.expired() || !_menuLayer) return;
        _menuLayer->playGJAddAction(collect, __addGold, __addJade, true,
                                    [this, weak](std::optional<int>) {
                                      if (weak.expired() || !_menuLayer) return;
                                      __addGold = 0;
                                      __addJade = 0;
                                      // The per-frame step has to stop before the final values are
                                      // written, or its next run would put an intermediate number
                                      // back on the labels.
                                      _menuLayer->removeSchedulerAddRes();
                                      _menuLayer->setGJHugeNum();
                                    });
      },
      kCollectDelay, "collectCountUp");
}

// Each step uses what earlier ones made: the menu layer's first refresh walks the buildings of
// initBg, displayMapEffect needs the background layers and hands its frames to the menu layer, and
// refreshData writes into the buildings. The scroll to the trial hall needs the scroll view.
void MainCitylayer::initUI() {
  MusicManager::getInstance().setEffectVolume(0.5f);
  UserDataMgr::getInstance().getBuildingsStaticData();
  initBg();
  initMenuLayer();
  displayMapEffect();
  refreshData();
  gotoSpecifiedBuild(kTrialHall, nullptr, true);
  showAttackPop();
}

// Asks for the defence log without a loading sign and without a failure callback, so a failed
// request leaves the city as it is. The reply may arrive after the city has closed, hence the weak
// pointer.
void MainCitylayer::showAttackPop() {
  std::weak_ptr<engine::Node> weak = shared_from_this();
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "defendList?",
      .successCallback =
          [weak](const HttpResponse& reply) {
            auto city = weak.lock();
            if (!city || !DefendLogPop::hasLog(reply)) return;
            city->addChild(DefendLogPop::create(reply, city->getContentSize()), kDefendLogZ);
          },
      .loadingType = HTTP_LOADING_TYPE::NONE,
  });
}

// Lays a strip's images edge to edge from x = 0 and reports the total width and the files used.
// Images 1024 and 512 wide stand at 0 and 1024 and give a width of 1536.
std::shared_ptr<engine::Node> MainCitylayer::makeStrip(int strip, std::vector<std::string>& files,
                                                       float& width) {
  auto node = engine::Node::create();
  float height = getContentSize().height;
  width = 0;
  for (int j = 1; j <= kStripImages; ++j) {
    std::string file = stripImage(strip, j);
    // A missing image is skipped and takes no width, so the next one closes the gap; the names
    // keep their original number.
    if (!engine::TextureCache::getInstance().isImageAvailable(file)) continue;
    auto image = vx::createSprite(file);
    image->setAnchorPoint({0, 0});
    image->setPosition(width, 0);
    image->setName("back_" + std::to_string(j));
    node->addChild(image);
    files.push_back(file);
    width += image->getContentSize().width;
  }
  node->setContentSize({width, height});
  return node;
}

void MainCitylayer::initBg() {
  _backView = MyFullScrollLayer::createOne();
  _backView->setBounce(kBounce);
  _backView->setName("backView");
  addChild(_backView, -1);

  std::vector<BackLayData> layData;
  for (int strip = 1; strip <= kStrips; ++strip) {
    std::vector<std::string> files;
    float width = 0;
    auto node = makeStrip(strip, files, width);
    if (strip == 2) {
      // Counted before any cloud is added, so that the clouds' names go on from the strip's
      // images: with three images the first cloud is "back_4".
      int n = static_cast<int>(node->getChildrenCount());
      float x = 0;
      for (int j = 1; j <= kClouds; ++j) {
        std::string file = "res/homecity/cityworld_bg4_" + std::to_string(j) + ".png";
        auto cloud = vx::createSprite(file);
        cloud->setAnchorPoint({0, 0});
        cloud->setPosition(x, kCloudY);
        cloud->setName("back_" + std::to_string(n + j));
        x += cloud->getContentSize().width;
        // A plain pointer is enough because the strip node owns the cloud; moveClouds uses this
        // list later.
        _clound.push_back(cloud.get());
        node->addChild(cloud);
        files.push_back(file);
      }
    }
    // Strips take layer ids from 2 up, strip 1 becoming layer 2, which leaves id 1 for the empty
    // front layer that carries the buildings.
    _backView->addBackLay(node, strip + 1);
    layData.push_back({.id = strip + 1, .data = files});
    if (strip == 1) {
      auto top = engine::Node::create();
      // The front layer has no images to give it a size, so it borrows the first strip's.
      // displayMapEffect places the leaves by this size.
      top->setContentSize(node->getContentSize());
      top->setName("front_bg");
      _front_bg = top.get();
      _backView->addBackLay(top, 1);
    } else if (strip == 2) {
      _middle_bg = node.get();
    } else {
      _after_bg = node.get();
    }
  }
  _backView->setBackLayData(layData);
  _backView->resetBackLay();

  for (int id : BuildingItem::kIds) {
    auto building = BuildingItem::create(
        {.buildingId = id,
         .endCallback =
             [this, id](BuildingItem&) {
               // clickBuilding reports the end of the touch to the tutorial itself; the other
               // branch has to do so before opening the building's screen.
               if (id == kMagicTree) {
                 clickBuilding(kMagicTree);
               } else {
                 GuideMarg::getInstance().guideTouchEnd();
                 openFunctionsByID(id);
               }
             },
         .beganCallback = [this](BuildingItem& b) { _targetCity = &b; },
         .collectCallback =
             [this](const BuildingCollect& collect) { collectAniAndRefreshRes(collect); }});
    // A building that could not be created gets no table entry, which is why users of getBuilding
    // have to expect null.
    if (!building) continue;
    _front_bg->addChild(building, 1);
    _buildingsTable[id] = building;
  }
  refreshBuildingLocks();
  // A tap on the background drops the selection of the building last touched. _targetCity is
  // cleared with it, so a second tap does nothing.
  _backView->setClickCallFunc([this](engine::Vec2, bool) {
    if (_targetCity) {
      _targetCity->setSelectedState(false);
      _targetCity = nullptr;
    }
  });
  initNewsButton();
}

// Builds two nodes at the same place: an animated button that takes the tap and a still picture
// for the fade-in. Both stay hidden until freshNewsBtn shows them.
void MainCitylayer::initNewsButton() {
  auto button = vx::createButton({.normalNode = engine::Node::create(),
                                  .needSwallow = true,
                                  .endCallback =
                                      [this](engine::Touch&) {
                                        buildCityScreen(kName, cityScreens::INTRACATION_INFO,
                                                        {.node = shared_from_this()});
                                      },
                                  .touchSize = kNewsButtonSize});
  button->setContentSize(kNewsButtonSize);
  button->setPosition(kNewsButtonPos);
  button->setName("newsButton");
  // Using data() as a C string is right here because the view covers a whole string literal and so
  // ends in a null character.
  auto frames = vx::createSprite(kNewsFrames.data() + std::string("1.png"), {0.5f, 0.5f});
  frames->setPosition(kNewsButtonSize.width / 2, kNewsButtonSize.height / 2);
  frames->runAction(engine::RepeatForever::create(engine::Animate::create(
      animationOf(numbered(kNewsFrames, 1, kNewsFrameCount), kNewsFrameTime))));
  button->addChild(frames, 0, kNewsSpriteTag);
  button->setVisible(false);
  button->setEnable(false);
  _newsBtn = button.get();
  addChild(button, 2);

  auto sp = vx::createSprite(kNewsFrames.data() + std::string("1.png"), {0.5f, 0.5f});
  sp->setPosition(kNewsButtonPos);
  sp->setVisible(false);
  sp->setName("newsSprite");
  _newsSp = sp.get();
  addChild(sp, 2);
}

// Returns true for the news notification, shown or hidden, so that the caller looks no further;
// any other name is left untouched.
bool MainCitylayer::freshNewsBtn(const json::Value& data) {
  if (!_newsBtn || json::getString(data, "name") != "newsMsg") return false;
  _newsBtn->stopAllActions();
  // A hide that arrives during the fade must cancel it, or the sequence's last step would bring
  // the button back afterwards.
  _newsSp->stopAllActions();
  if (json::getBool(data, "visible")) {
    _newsSp->setVisible(true);
    _newsSp->setOpacity(0);
    // The picture fades in for one second, then gives way to the button. The button is enabled in
    // that last step, so a newly shown one takes no taps during the fade.
    _newsSp->runAction(engine::Sequence::create(
        {engine::FadeIn::create(1), engine::Hide::create(), engine::CallFunc::create([this] {
           _newsBtn->setVisible(true);
           _newsBtn->setEnable(true);
         })}));
  } else {
    _newsSp->setVisible(false);
    _newsBtn->setVisible(false);
    _newsBtn->setEnable(false);
  }
  return true;
}

void MainCitylayer::initMenuLayer() {
  _menuLayer = MainCityMenuLayer::create(this);
  addChild(_menuLayer, 1);
  refreshBaseInfo();
}

// Passes the player's figures to the menu layer and recomputes the dot of each building that has
// one. The first matching branch decides, and a building with no reason for a dot also gets its
// spines played.
void MainCitylayer::refreshBaseInfo() {
  if (_menuLayer) _menuLayer->refreshBaseInfo();
  auto& user = gameUser();
  for (auto& [id, building] : _buildingsTable) {
    if (!building->_redDot) continue;
    if (canUpgradeNow(*building) || (id == kRecruitHall && user.getRecruiteState() > 0)) {
      building->_redDot->setVisible(true);
    } else if (id == kPostOffice && user.getEmailAmount() > 0) {
      building->_redDot->setVisible(true);
      building->playSpines(false);
    } else {
      building->_redDot->setVisible(false);
      building->playSpines(true);
    }
  }
}

// Fills the frame sets and loads their textures ahead of use. The sets must be complete before
// addBird, which takes the first bird frame, and before displayMenuEffect, which receives the
// whole map.
void MainCitylayer::displayMapEffect() {
  _animateFrames["fightBtnA"] = numbered("res/homecity/frames/fightBtnA/llg", 1, 8);
  _animateFrames["fightBtnB"] = numbered("res/homecity/frames/fightBtnB/jjg", 1, 8);
  _animateFrames["fire"] = numbered("res/homecity/frames/fire/", 1, 7);
  _animateFrames["newGold"] = numbered("res/homecity/frames/newgoal/xmb", 1, 16);
  _animateFrames["bird"] = numbered("res/homecity/frames/bird/feiniaoa_0", 1, 20);
  for (const auto& [name, files] : _animateFrames) {
    for (const auto& f : files) engine::TextureCache::getInstance().addImage(f);
  }
  addBird();

  auto waterfall = engine::SkeletonAnimation::create("res/homecity/frames/spine/scwq.json",
                                                     "res/homecity/frames/spine/scwq.atlas", 1);
  if (waterfall) {
    waterfall->setAnimation(0, "animation", true);
    waterfall->setPosition(1024, 307);
    waterfall->setName("waterfall");
    _front_bg->addChild(waterfall, 1);
  }
  engine::Size top = _front_bg->getContentSize();
  struct Leaves {
    const char* file;
    engine::Vec2 pos;
  } leaves[] = {
      {"res/homecity/frames/zhi1.plist", {0, top.height - 20}},
      {"res/homecity/frames/zhi2.plist", {0, top.height - 20}},
      {"res/homecity/frames/zhi3.plist", {top.width - 260, top.height - 20}},
      {"res/homecity/frames/zhi4.plist", {top.width - 260, top.height - 20}},
  };
  for (const auto& l : leaves) {
    auto particles = engine::ParticleSystem::create(l.file);
    particles->setPosition(l.pos);
    _front_bg->addChild(particles, 1);
  }
  if (auto* tree = getBuilding(kMagicTree)) {
    auto sparkle = engine::ParticleSystem::create("res/homecity/frames/yinno.plist");
    sparkle->setName("particles");
    // The sparkle hangs on the tree's "lizi" part if there is one. Otherwise it stands at the
    // tree's top edge, 22 left of the middle: x = 78 for a tree 200 wide.
    if (auto* part = tree->getSpineNodeByName("lizi")) {
      part->addChild(sparkle);
    } else {
      sparkle->setPosition(tree->getContentSize().width / 2 - 22, tree->getContentSize().height);
      tree->addChild(sparkle, 7);
    }
  }
  moveClouds();
  if (_menuLayer) _menuLayer->displayMenuEffect(_animateFrames);
}

// Adds the bird once; its tag on the back layer marks that it is already there.
void MainCitylayer::addBird() {
  if (!_after_bg || _after_bg->getChildByTag(MainCityMenuLayer::ktag_nodeOfBird)) return;
  float h = getContentSize().height;
  auto bird = vx::createSprite(_animateFrames["bird"].front(), {0.5f, 0.5f});
  bird->setTag(MainCityMenuLayer::ktag_nodeOfBird);
  bird->setScale(2);
  bird->setPosition(-50, h - 110);
  // The wing beat and the flight run side by side as separate endless actions. Twenty frames at a
  // twentieth of a second make one beat per second.
  bird->runAction(engine::RepeatForever::create(
      engine::Animate::create(animationOf(_animateFrames["bird"], 1.0 / 20))));
  // One round lasts 50 seconds: 20 towards the middle while shrinking from 2 to 1, 20 up past the
  // top edge, and 10 of waiting back at the start.
  auto flight = engine::Sequence::create({
      engine::Spawn::create(
          {engine::MoveTo::create(20, {450, h - 120}), engine::ScaleTo::create(20, 1)}),
      engine::MoveTo::create(20, {800, h + 20}),
      engine::CallFunc::create([b = bird.get(), h] {
        b->setPosition(-50, h - 110);
        b->setScale(2);
      }),
      engine::DelayTime::create(10),
  });
  bird->runAction(engine::RepeatForever::create(flight));
  _after_bg->addChild(bird, 1);
}

// Moves each cloud one unit left every 0.02 seconds, about 50 a second, on the cloud's own timer.
void MainCitylayer::moveClouds() {
  float band = 0;
  for (auto* cloud : _clound) band += cloud->getContentSize().width;
  for (auto* cloud : _clound) {
    cloud->schedule(
        [cloud, band](float) {
          float w = cloud->getContentSize().width;
          float x = cloud->getPositionX() - 1;
          // A cloud that has fully left goes behind the others. In a band of 3000, a cloud 1000
          // wide that reaches -1000 jumps to 2000, just where the rest of the row ends.
          if (x <= -w) x = band - w;
          cloud->setPositionX(x);
        },
        {.interval = 0.02, .tag = "cloud"});
  }
}

// Applies the records loaded in init. The properties come first because the timer, progress bar,
// speed-up effect and collect mark are then chosen from the states they set.
void MainCitylayer::refreshData() {
  for (const auto& record : _builds) {
    auto* building = getBuilding(json::getInteger<int>(record, "buildId"));
    if (!building) continue;
    building->setProperties(record);
    building->startCount();
    if (building->getLevelUpState() > 0) building->getProgressBar();
    if (building->getSpeedUpState() > 0) {
      building->getSpeedUpEffect();
    } else if (building->isSpeedUp()) {
      building->removeSpeedUpEffect();
    }
    building->getCollectMark();
  }
}

// The table keeps ownership. Null means an unknown id or a building that was not created.
BuildingItem* MainCitylayer::getBuilding(int id) const {
  auto it = _buildingsTable.find(id);
  return it == _buildingsTable.end() ? nullptr : it->second.get();
}

// Replaces the current hand, so at most one is held. A hand that already has a parent stays there;
// otherwise the city takes it at depth 3.
void MainCitylayer::setBuildPointer(std::shared_ptr<engine::Node> pointer, int extraFuncID) {
  removeBuildPointer();
  _buildPointer = std::move(pointer);
  _extraFuncID = extraFuncID;
  if (_buildPointer && !_buildPointer->getParent()) addChild(_buildPointer, 3);
}

void MainCitylayer::removeBuildPointer() {
  if (!_buildPointer) return;
  _buildPointer->removeFromParent();
  _buildPointer.reset();
}

// The result has three values: empty when there is no such building, true when something was ready
// to collect, and false when the click went on to the upgrade pop-up.
std::optional<bool> MainCitylayer::clickBuilding(int n) {
  GuideMarg::getInstance().guideTouchEnd();
  removeBuildPointer();
  auto* building = getBuilding(n);
  if (!building) return std::nullopt;
  _targetCity = building;
  if (building->isCanCollect()) {
    building->removeCollectMark();
    return true;
  }
  auto self = shared_from_this();
  ScreenArgs args{.data = {{"id", n}, {"needVip", _buildLevelUpVIP}},
                  .node = building->shared_from_this()};
  if (auto pop = buildCityScreen(kName, cityScreens::BUILD_UPGRADE, args)) {
    LayerManager::addLayout(pop, {.par = this});
  }
  return false;
}

// Starts an upgrade that ends at endTime; a second call during the upgrade is ignored. The
// positive end time is what counts as a used slot in canBuildingLevelUp, so the refresh comes last
// and the other buildings' dots see the slot taken.
void MainCitylayer::levelupCallback(int id, double endTime) {
  auto* building = getBuilding(id);
  if (!building || building->isLevelUp()) return;
  building->setSpeedUpState(0);
  building->removeSpeedUpEffect();
  building->setLevelUpState(endTime);
  building->getProgressBar();
  building->startCount();
  building->setSelectedState(false);
  refreshBaseInfo();
}

// Ends an upgrade at once. A record without a level keeps the current one, and setting the state
// to 0 gives the slot back.
void MainCitylayer::immidCallback(const json::Value& info) {
  if (auto* building = getBuilding(json::getInteger<int>(info, "buildId"))) {
    building->setCurLevel(json::getInteger<int>(info, "level", building->getCurLevel()));
    building->setLevelUpState(0);
    building->removeProgressBar();
    building->setSelectedState(false);
  }
  refreshBaseInfo();
  // The refresh above does not touch the locks; the "build" notification does, and then recomputes
  // the dots with them.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT, json::Value{{"name", "build"}});
}

// Opens what a building stands for. The function id stored with the hand counts only if a hand is
// standing, otherwise the screen gets index 0.
void MainCitylayer::openFunctionsByID(int id) {
  int extraId = 0;
  if (_buildPointer) {
    if (_menuLayer) _menuLayer->setVisible(true);
    removeBuildPointer();
    extraId = _extraFuncID;
  }
  auto* building = getBuilding(id);
  if (!building) return;
  if (!building->getUnlock()) {
    std::string tip = FunctionUnlock::buildingTip(vx::functionInfoData(), id);
    // Also true for an empty text, so an empty or all-space tip is replaced by the general one.
    bool blank = tip.find_first_not_of(' ') == std::string::npos;
    VXTOAST(blank ? std::string(LANGUAGE_KEY_UNLOCK) : tip);
    GuideMarg::getInstance().releaseCompletedGuideLayer();
    return;
  }
  auto self = shared_from_this();
  // Ids without a case, such as the magic tree's 3, open nothing here. The null tests cover a
  // screen that could not be built.
  switch (id) {
    case 1:
      if (auto page =
              buildCityScreen(kName, cityScreens::DAILY_TASK, {.node = self, .index = extraId})) {
        LayerManager::addLayout(page);
      }
      return;
    case 2:
      // At the tutorial's draw step the page becomes a child of the city.
      if (GuideMarg::getInstance().getGuideSteps() == kRecruitGuideStep) {
        return vx::createExchangeHero(this, nullptr, {}, 1);
      }
      return vx::createExchangeLayer(this);
    case 4:
      if (auto pop = buildCityScreen(kName, cityScreens::WEAPON_SHOP, {.node = self, .type = 1})) {
        LayerManager::addLayout(pop, {.par = this});
      }
      return;
    case 5:
      if (auto page = buildCityScreen(kName, cityScreens::ITEM_COMPOSE, {.node = self})) {
        LayerManager::addLayout(page, {.par = this});
      }
      return;
    case 6:
      return openRankList();
    case 8:
      return vx::createIllustrationLayer();
    case 9:
      buildCityScreen(kName, cityScreens::CAMP_MAIN, {.node = self});
      return;
    case 10:
      return vx::createMail(this);
    default:
      return;
  }
}

void MainCitylayer::openRankList() {
  // Like every opener: no request for a screen that is not built.
  if (!vx::hasScreen(kName, cityScreens::RANK_LIST)) return;
  auto self = std::static_pointer_cast<MainCitylayer>(shared_from_this());
  std::weak_ptr<MainCitylayer> weak = self;
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "allDuanRank?",
      .successCallback =
          [weak](const HttpResponse& reply) {
            auto city = weak.lock();
            if (!city) return;
            if (!isResultOk(reply)) return VXTOAST(LANGUAGE_TIPS_WEBERROR);
            if (auto page = buildCityScreen(kName, cityScreens::RANK_LIST, {.data = reply})) {
              LayerManager::addLayout(page, {.par = city.get()});
            }
          },
      .failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .loadingParent = self,
  });
}

// Scrolls until the building stands in the middle of the screen. With a width of 1000, the
// building at 1500 and the layer at -400 it is seen at 1100, so the distance is 500 - 1100 = -600.
void MainCitylayer::gotoSpecifiedBuild(int id, std::function<void()> callback, double noAnimation,
                                       bool isEase) {
  auto* building = getBuilding(id);
  auto* top = _backView ? _backView->getTopLay() : nullptr;
  // The callback is not called on this path, so a caller that relies on it must check for the
  // building and the layer first, as addGuide does.
  if (!building || !top) return;
  float distance = getContentSize().width / 2 - (building->getPositionX() + top->getPositionX());
  _backView->setAutoMove(noAnimation, distance, std::move(callback), isEase);
}

// Lists the running battles in order of kind, skipping values of zero or less. With kinds 1 and 2
// running, the first entry gives the event "boss" and then the HUD's kind 2; a later entry gives
// the HUD kinds 1 and 2.
std::vector<MainCitylayer::LimitBattleStep> MainCitylayer::limitBattleSteps(
    const json::Value& limitBattles, bool firstEntry) {
  std::vector<LimitBattleStep> steps;
  for (int kind : kLimitBattleKinds) {
    if (json::getNumber(limitBattles, std::to_string(kind)) <= 0) continue;
    if (firstEntry && kind == 1) {
      steps.push_back({.event = "boss"});
    } else if (firstEntry && kind == 4) {
      steps.push_back({.event = "campstart"});
    } else {
      steps.push_back({.hudKind = kind});
    }
  }
  return steps;
}

// Runs on each return to the city as well as on the first entry, so it catches up on what changed
// meanwhile: battles, building records, locks, dots and news. The tutorial comes last, when the
// buildings are up to date.
void MainCitylayer::onEnter() {
  VXDialog::onEnter();
  if (_menuLayer) _menuLayer->createNewTargetTip();
  for (const auto& step : limitBattleSteps(gameUser().getLimitBattle(), !_haveInitSelf)) {
    if (!step.event.empty()) {
      vx::dispatchEvent(CUSTOM_EVENT::SHOW_BATTLE_TIPSLAYER, json::Value(step.event));
    } else if (_menuLayer) {
      _menuLayer->switchFromNewGoalAndBattle(true, step.hudKind);
    }
  }
  auto& store = UserDataMgr::getInstance();
  for (auto& [id, building] : _buildingsTable) {
    if (auto record = store.getBuildData(id)) {
      building->setProperties(*record);
      // Taking the record out of the store keeps the next entry from applying it over newer
      // values.
      store.popBuildingData(id);
    }
  }
  refreshBuildingLocks();
  for (auto& [id, building] : _buildingsTable) building->refreshSpeedAndLevelState();
  refreshBaseInfo();
  RedPointManage::getInstance().startSetRedpoint();
  if (FriendPublic::getInstance().haveNews()) {
    freshNewsBtn(json::Value{{"name", "newsMsg"}, {"visible", true}});
  }
  if (json::toNumber(gameUser().field("_worldBossOver")).value_or(0) == 1) {
    if (auto pop = buildCityScreen(kName, cityScreens::WORLD_BOSS_HATRED, {},
                                   vx::MissingScreen::Quiet)) {
      // The child of that name is removed first, so two results cannot stand on top of each other.
      removeChildByName(kWorldBossLayerName);
      addChild(pop, 10, std::string(kWorldBossLayerName));
    }
    // Cleared even when the screen could not be built, so the result is not tried again on the
    // next entry.
    gameUser().field("_worldBossOver") = 0;
  }
  if (!_haveInitSelf) {
    _haveInitSelf = true;
    for (auto texture : kLoginTextures) {
      engine::TextureCache::getInstance().removeTextureForKey(texture);
    }
    auto [step, story] = GuideMarg::getInstance().getCurrentGuideLayer();
    // The hero list opens by itself only on the first entry, and only if neither a tutorial step
    // nor a story is current, since it would cover them.
    if (!step && !story && json::getNumber(gameUser().getActivityOpenStatus(), "11") == 1) {
      vx::timeHeroListCallback(this, 1, true);
    }
  }
  addGuide();
}

// The hand and its function id go together, so that a tap after coming back does not open a screen
// for an old hint.
void MainCitylayer::onExit() {
  for (auto& [id, building] : _buildingsTable) building->removeParticles();
  if (_menuLayer) _menuLayer->_pushSceneCount = 0;
  cleanOperatorBtns();
  removeBuildPointer();
  _extraFuncID = 0;
  VXDialog::onExit();
}

// Stops the count-up and removes the listeners of both the city and its menu layer before the base
// class cleans up. The menu layer registers under its own pointer, so the city's removal does not
// reach it.
void MainCitylayer::cleanup() {
  vx::removeEventListenersOfOwner(this);
  if (_menuLayer) {
    _menuLayer->removeSchedulerAddRes();
    vx::removeEventListenersOfOwner(_menuLayer.get());
  }
  VXDialog::cleanup();
}

void MainCitylayer::addGuide(const json::Value& step) {
  _guides.push_back(step);
}

std::optional<int> MainCitylayer::preScrollBuilding(GuidePosition at) {
  const auto* row = preScrollOf(at);
  return row ? std::optional<int>(row->building) : std::nullopt;
}

void MainCitylayer::linkTutorialHome() {
  GuideMarg::getInstance().links().gotoMaincity = [] {
    // Once the tap that completed the step is over, the screens pushed above the city close.
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // The city itself counts as one module, so a count below two leaves nothing to close. The loop
    // tests again because the count may have changed by the time it runs.
    if (!scene || LayerManager::moduleCount() < 2) return;
    framework::performWithDelay(
        scene,
        [] {
          while (LayerManager::moduleCount() > 1) LayerManager::popModule();
        },
        0);
  };
}

// Prepares the current tutorial step: scrolls to its building under a cover, registers the
// possible targets and then lets the tutorial go on.
void MainCitylayer::addGuide() {
  auto& guide = GuideMarg::getInstance();
  if (const auto* row = preScrollOf(guide.getGuideSteps())) {
    if (row->dropWorldBoss) removeChildByName(kWorldBossLayerName);
    guide.getACover(this);
    std::weak_ptr<engine::Node> weak = weak_from_this();
    // These are the same conditions under which gotoSpecifiedBuild would return without its
    // callback. Without this test the cover would stay and block the city.
    if (getBuilding(row->building) && _backView && _backView->getTopLay()) {
      gotoSpecifiedBuild(
          row->building,
          [weak] {
            if (auto city = weak.lock()) GuideMarg::getInstance().removeCover(city.get());
          },
          true);
    } else {
      guide.removeCover(this);
    }
  }
  if (_menuLayer) _menuLayer->addGuide();
  // Registered after the head-up display's steps, so a step both name gets the building. A
  // building whose screen is not built yet is no step's target: its tap would open nothing.
  auto self = weak_from_this();
  // Returns nothing if the building is missing or its screen is not registered; a null screen
  // skips the second test. Position {1, 2}, the recruit hall's step, is built from index 2 here
  // and group 1 in the call below.
  auto step = [&](int building, int index, const char* screen) -> std::optional<GuideStep> {
    auto* target = getBuilding(building);
    if (!target || (screen && !ModuleLoader::getInstance().isRegistered(screen))) {
      return std::nullopt;
    }
    return GuideStep{
        .parent = self, .target = target->shared_from_this(), .index = index, .needNext = false};
  };
  if (auto s = step(kRecruitHall, 2, nullptr)) guide.addGuide(*s, 1);
  if (auto s = step(kTrialHall, 1, cityScreens::DAILY_TASK)) guide.addGuide(*s, kTrialHallSteps);
  if (auto s = step(kCampGate, 2, cityScreens::CAMP_MAIN)) guide.addGuide(*s, 10);
  // Has to follow the registrations, so that the next step can find its target among them.
  guide.doNextGuide();
  if (_menuLayer) _menuLayer->guide2Fight();
}

// A "funcID" takes precedence over the other fields. Otherwise "isOpen" clicks the building for
// the player, and without it the hand merely points there.
void MainCitylayer::gotoSpecifiedBuilding(const json::Value& data) {
  if (json::has(data, "funcID")) return gotoNewFunction(data);
  const int id = json::getInteger<int>(data, "id");
  if (json::getBool(data, "isOpen")) return setTheSpecifiedBuildClicked(id);
  pointToSpecifiedBuid(id);
}

// The hand is placed in the scroll's callback, and everything is looked up again there because the
// city may have closed meanwhile. The menu layer's own hand is removed so that two do not point at
// once.
void MainCitylayer::pointToSpecifiedBuid(int id) {
  if (!getBuilding(id)) return;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  gotoSpecifiedBuild(
      id,
      [weak, id] {
        auto self = weak.lock();
        if (!self) return;
        auto& city = static_cast<MainCitylayer&>(*self);
        auto* building = city.getBuilding(id);
        if (!building) return;
        city.removeBuildPointer();
        if (city._menuLayer) city._menuLayer->removeChildByName(MainCityMenuLayer::kPointerName);
        city._buildPointer = Guide::addAHandToTarget(*building);
        if (city._buildPointer) city._buildPointer->setRotation(180);
      },
      kPointerScroll);
}

// Stands in for the player's tap, unless the building is already selected. A missing building
// gives an empty result, which does not equal true and so causes no second click.
void MainCitylayer::setTheSpecifiedBuildClicked(int id) {
  gotoSpecifiedBuild(id, nullptr, true);
  auto* building = getBuilding(id);
  if (!building || building->isSelectedState()) return;
  // A collection first; the second click opens the upgrade pop-up.
  if (clickBuilding(id) == true) clickBuilding(id);
}

// For a building entry "funcID" holds the building's id and "cid" the function inside it. With
// funcID 1 and cid 17 the hand points at the trial hall, and the tap opens the daily task screen
// with index 17.
void MainCitylayer::gotoNewFunction(const json::Value& data) {
  if (!json::getBool(data, "isBuild")) return;
  _extraFuncID = json::getInteger<int>(json::member(data, "funcData"), "cid");
  pointToSpecifiedBuid(json::getInteger<int>(data, "funcID"));
}

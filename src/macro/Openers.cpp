/*
 * Opens the game's screens. An opener that needs server data usually describes its request in an
 * OpenerRow; request() checks the screen, sends the request, turns refused replies into toasts and
 * hands a good one to a callback, which as a rule calls open() to build the screen and give it to
 * LayerManager. Openers without server data call open() directly, and a few place their node on a
 * scene, an overlay or a given parent themselves. Two VIP flags, shared through setters and
 * getters, decide whether the recharge and reward screens may open again. Unlock gates come before
 * the request.
 */
#include "src/macro/Openers.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/battle/BattleControls.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableArtifact.h"
#include "src/gui/VXPopLayer.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/mail_layer/MailData.h"
#include "src/layer/multiCopy/MultiCopyDatas.h"
#include "src/layer/multiCopy/MultiCopyRecords.h"
#include "src/macro/Macro.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "src/manager/MusicManager.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/VXHttp.h"
#include "src/resource/Resource.h"

namespace vx {

namespace {

namespace json = engine::json;
using Value = json::Value;

// What a row toasts on a refusal or a failed request.
enum class Say { MsgOrWeb, Web, Net, Nothing };

// One opener's request as data. The defaults describe the common case: the server's own text on a
// refusal, the web error on a failed request, no ring parent and no node kept alive.
struct OpenerRow {
  const char* opener = "";
  const char* endpoint = "";
  bool viaVXHttp = false;
  Value params;                  // null: no parameters; an empty object: an empty map
  const char* screen = nullptr;  // the screen the reply builds (checked before sending)
  bool emptyCheck = false;       // a missing or empty reply toasts NET before result is read
  Say refused = Say::MsgOrWeb;
  Say failed = Say::Web;
  engine::Node* ring = nullptr;    // the loading ring's parent (the running scene when none)
  engine::Node* retain = nullptr;  // kept alive until the reply
};

struct VipFlags {
  bool vip = false;
  bool vipReward = false;
};

// A function static, made on first use and kept until the program ends; the reference lets the
// setters write to the same pair the getters read.
VipFlags& vipFlags() {
  static VipFlags flags;
  return flags;
}

// `reply` is null when there is no answer to quote, as after a failed request or an empty reply.
// MsgOrWeb then falls back to the web error; the other kinds ignore the reply.
void say(Say what, const HttpResponse* reply) {
  switch (what) {
    case Say::MsgOrWeb:
      VXTOAST(reply ? refusalText(*reply) : std::string(LANGUAGE_TIPS_WEBERROR));
      break;
    case Say::Web:
      VXTOAST(LANGUAGE_TIPS_WEBERROR);
      break;
    case Say::Net:
      VXTOAST(LANGUAGE_KEY_ERROR_NETWORK);
      break;
    case Say::Nothing:
      break;
  }
}

std::shared_ptr<engine::Node> sharedOf(engine::Node* node) {
  return node ? node->shared_from_this() : nullptr;
}

// Sends the row's request; `onOk` runs only for a reply with result 0.
void request(const OpenerRow& row, std::function<void(const HttpResponse&)> onOk) {
  // A row that says nothing on failure (an opener the game calls by itself) is quiet here too.
  if (row.screen && !hasScreen(row.opener, row.screen,
                               row.failed == Say::Nothing ? MissingScreen::Quiet
                                                          : MissingScreen::Toast)) {
    return;
  }
  // The openers pass the row as a temporary and the reply can come after they have returned, so
  // the success callback holds its own copy.
  HttpRequest req{
      .modules = row.endpoint,
      .params = row.params,
      .successCallback =
          [row, onOk = std::move(onOk)](const HttpResponse& reply) {
            // This comes before the result check, so a null, a list or an empty object counts as a
            // network error and not as a refusal.
            if (row.emptyCheck && (!reply.is_object() || reply.empty())) {
              return say(Say::Net, nullptr);
            }
            if (!isResultOk(reply)) return say(row.refused, &reply);
            onOk(reply);
          },
      .failedCallback = [failed = row.failed] { say(failed, nullptr); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .loadingParent = sharedOf(row.ring),
      .targetNeedsToRetain = sharedOf(row.retain),
  };
  if (row.viaVXHttp) {
    VXHttp::requestAsyncInGameWithParams(std::move(req));
  } else {
    ClientHttp::requestAsyncInGameWithParams(std::move(req));
  }
}

// Builds the screen of `path` and shows it through the stack; nothing when it is not built.
void open(const char* opener, const char* path, const ScreenArgs& args,
          LayoutOptions options = {}) {
  // Repeated here for the openers that come without a request; after request() it has already
  // passed once.
  if (!hasScreen(opener, path)) return;
  if (auto layer = createScreen(path, args)) LayerManager::addLayout(layer, options);
}

ScreenArgs fromReply(const HttpResponse& reply) {
  return {.data = reply};
}

// The recharge and VIP reward screens: the page node1 goes before the new one comes, so its
// cleanup cannot take listeners of the new page's top bar.
void openVipScreen(const char* opener, const char* endpoint, const char* path, engine::Node* node,
                   engine::Node* node1, std::optional<int> zOrder) {
  // The old page may close by itself before the reply, so it is held weakly and then simply not
  // removed. `node` is captured as a raw pointer, which relies on `retain` keeping it alive until
  // the reply.
  std::weak_ptr<engine::Node> old = node1 ? node1->weak_from_this() : std::weak_ptr<engine::Node>{};
  bool hasOld = node1 != nullptr;
  request({.opener = opener,
           .endpoint = endpoint,
           .screen = path,
           .emptyCheck = true,
           .failed = Say::Net,
           .ring = node,
           .retain = node},
          [=](const HttpResponse& reply) {
            if (hasOld) {
              if (auto page = old.lock()) LayerManager::removeLayout(page.get());
            }
            open(opener, path, fromReply(reply), {.par = node, .zz = zOrder});
          });
}

// A store page of the shops: {which, callback}.
void openStore(const char* opener, const char* which, OpenerCallback callback,
               LayoutOptions options) {
  open(opener, screens::STORE, {.data = {{"which", which}}, .callback = std::move(callback)},
       options);
}

// The war spirits of the local store as a list: a single record comes back bare.
Value ownedWarSpirits() {
  // A list is returned as it is, a bare record with a "godid" is wrapped into a list of one, and
  // the rest become an empty list. Callers can thus loop and count without looking at the shape.
  Value found = gameData().getDataFromDynamicDB(gameUser().getUserId(), DB_TABLE_NAME_ARTIFACT);
  if (found.is_array()) return found;
  if (found.is_object() && json::has(found, "godid")) return Value::array({found});
  return Value::array();
}

}  // namespace

// While this is set, createRechargeVipLayer does nothing, so it must be cleared again before that
// opener can work.
void setVIPExist(bool flag) {
  vipFlags().vip = flag;
}
bool getVIPExist() {
  return vipFlags().vip;
}
// While this is set, createVipLayer sends no request; it either takes the recharge screen off the
// reward screen or does nothing.
void setVIPRewardExist(bool flag) {
  vipFlags().vipReward = flag;
}
bool getVIPRewardExist() {
  return vipFlags().vipReward;
}

void createTask(engine::Node* fNode, OpenerCallback callback, int, int index) {
  request({.opener = "createTask",
           .endpoint = "taskList?",
           .viaVXHttp = true,
           .screen = screens::TASK,
           .ring = fNode,
           .retain = fNode},
          [callback, index](const HttpResponse& reply) {
            open("createTask", screens::TASK,
                 {.data = reply, .callback = callback, .index = index});
          });
}

void createBibleLayer(engine::Node* fNode) {
  request({.opener = "createBibleLayer",
           .endpoint = "baodianWindow?",
           .screen = screens::BIBLE,
           .ring = fNode,
           .retain = fNode},
          [](const HttpResponse& reply) {
            // This screen gets the reply wrapped under "backData", where createTask passes it as
            // the data itself.
            open("createBibleLayer", screens::BIBLE, {.data = {{"backData", reply}}});
          });
}

void createXiuLuo(engine::Node* fNode) {
  request({.opener = "createXiuLuo",
           .endpoint = "openAsura?",
           .params = Value::object(),
           .screen = screens::ARENA,
           .ring = fNode},
          [](const HttpResponse& reply) {
            LayerManager::addShieldLayout();
            open("createXiuLuo", screens::ARENA, fromReply(reply));
          });
}

void createSeekTreasureLayer(engine::Node* node) {
  // The screen wants the node itself, so a weak pointer goes into the callback and is locked at
  // the reply; without a node the screen gets null.
  std::weak_ptr<engine::Node> weak = node ? node->weak_from_this() : std::weak_ptr<engine::Node>{};
  request({.opener = "createSeekTreasureLayer",
           .endpoint = "liemingBase?",
           .params = Value::object(),
           .screen = screens::SEEK_TREASURE,
           .ring = node,
           .retain = node},
          [weak](const HttpResponse& reply) {
            LayerManager::addShieldLayout();
            open("createSeekTreasureLayer", screens::SEEK_TREASURE,
                 {.data = reply, .node = weak.lock()});
          });
}

void createStoneGambling(OpenerCallback onClose) {
  request({.opener = "createStoneGambling",
           .endpoint = "openCutJade?",
           .params = Value::object(),
           .screen = screens::STONE_GAMBLING},
          [onClose](const HttpResponse& reply) {
            LayerManager::addShieldLayout();
            open("createStoneGambling", screens::STONE_GAMBLING,
                 {.data = reply, .callback = onClose});
          });
}

void createSaintBeastChapter() {
  request({.opener = "createSaintBeastChapter",
           .endpoint = "godBeastEctype?",
           .viaVXHttp = true,
           .screen = screens::SAINT_BEAST_SELECT},
          [](const HttpResponse& reply) {
            open("createSaintBeastChapter", screens::SAINT_BEAST_SELECT, fromReply(reply),
                 LayoutOptions{});
          });
}

void createCompetitiveLayer(OpenerCallback callback, const Value& needPoint) {
  constexpr int kArena = 17;
  // The gate stands before the request, so a locked arena sends nothing.
  if (!getUnlockStatus(kArena, true)) return;
  // `needPoint` comes in by reference and is captured as a copy, since the caller's value may be
  // gone when the reply arrives.
  request({.opener = "createCompetitiveLayer",
           .endpoint = "arenaTeams?",
           .params = Value::object(),
           .screen = screens::PVP_MAIN},
          [callback, needPoint](const HttpResponse& reply) {
            open("createCompetitiveLayer", screens::PVP_MAIN,
                 {.data = reply, .callback = callback, .needPoint = needPoint});
          });
}

void createGoldCopy(engine::Node* node, std::optional<int> zOrder) {
  // `node` serves three ends: the ring's parent, the node kept alive, and the parent of the new
  // page. The raw pointer in the callback depends on the second.
  request({.opener = "createGoldCopy",
           .endpoint = "goldEctypeBase?",
           .screen = screens::GOLD_COPY,
           .emptyCheck = true,
           .failed = Say::Net,
           .ring = node,
           .retain = node},
          [node, zOrder](const HttpResponse& reply) {
            open("createGoldCopy", screens::GOLD_COPY, fromReply(reply),
                 {.par = node, .zz = zOrder});
          });
}

void createJaditeCopy(engine::Node* node, std::optional<int> zOrder, OpenerCallback callback) {
  // Differs from createGoldCopy only in the endpoint, the screen and the callback handed to it;
  // the same retained node backs the raw pointer.
  request({.opener = "createJaditeCopy",
           .endpoint = "feicuiEctypeBase?",
           .screen = screens::JADITE_COPY,
           .emptyCheck = true,
           .failed = Say::Net,
           .ring = node,
           .retain = node},
          [node, zOrder, callback](const HttpResponse& reply) {
            open("createJaditeCopy", screens::JADITE_COPY, {.data = reply, .callback = callback},
                 {.par = node, .zz = zOrder});
          });
}

void createVipLayer(engine::Node* node, engine::Node* node1, std::optional<int> zOrder) {
  // Three cases: with no reward screen it is requested below; with the recharge screen over it,
  // the recharge screen is taken off; with the reward screen alone, nothing happens.
  if (getVIPRewardExist()) {
    // The recharge screen opened over the reward screen: back to the reward screen.
    if (getVIPExist()) LayerManager::removeLayout();
    return;
  }
  openVipScreen("createVipLayer", "vipRewardRecord?", screens::VIP_REWARD, node, node1, zOrder);
}

void createRechargeVipLayer(engine::Node* node, engine::Node* node1, std::optional<int> zOrder) {
  // A second call while the recharge screen is up would send another request and stack another
  // page.
  if (getVIPExist()) return;
  openVipScreen("createRechargeVipLayer", "payWindows?", screens::VIP_RECHARGE, node, node1,
                zOrder);
}

void createBattleReport(engine::Node* node) {
  request({.opener = "createBattleReport",
           .endpoint = "arenaLog?",
           .params = Value::object(),
           .screen = screens::BATTLE_REPORT,
           .retain = node},
          [](const HttpResponse& reply) {
            open("createBattleReport", screens::BATTLE_REPORT, fromReply(reply));
          });
}

void createRankListRewardLayer(engine::Node* node) {
  request({.opener = "createRankListRewardLayer",
           .endpoint = "topRewardData?",
           .params = {{"rewardType", 1}},
           .screen = screens::RANK_LIST_REWARD,
           .refused = Say::Web,
           .ring = node},
          [](const HttpResponse& reply) {
            Value data = reply;
            data["_index"] = 1;
            open("createRankListRewardLayer", screens::RANK_LIST_REWARD, {.data = data});
          });
}

void EscortLayer(engine::Node* sNode, OpenerCallback callBack) {
  request({.opener = "EscortLayer",
           .endpoint = "getDartList?",
           .params = Value::object(),
           .screen = screens::ESCORT,
           .ring = sNode},
          [callBack](const HttpResponse& reply) {
            // The callback runs once the reply is accepted and before the screen is built. It is
            // not passed on to the screen, unlike the callbacks of createTask or
            // createStoneGambling.
            if (callBack) callBack();
            LayerManager::addShieldLayout();
            open("EscortLayer", screens::ESCORT, fromReply(reply));
          });
}

void GodDiceLayer(engine::Node* sNode) {
  // The node is not retained here, so it may be gone at the reply; the screen then gets a null
  // node.
  std::weak_ptr<engine::Node> weak =
      sNode ? sNode->weak_from_this() : std::weak_ptr<engine::Node>{};
  request({.opener = "GodDiceLayer",
           .endpoint = "openDestiny?",
           .screen = screens::DESTINY_DICE,
           .ring = sNode},
          [weak](const HttpResponse& reply) {
            open("GodDiceLayer", screens::DESTINY_DICE, {.data = reply, .node = weak.lock()});
          });
}

void timeHeroListCallback(engine::Node*, int, bool noFailTip) {
  // With `noFailTip` set, refusals and failures are silent, and so is a missing screen, because
  // request() derives that from `failed`. The first two arguments are ignored.
  request({.opener = "timeHeroListCallback",
           .endpoint = "limitPetList?",
           .screen = screens::TIME_HERO_TURN,
           .refused = noFailTip ? Say::Nothing : Say::MsgOrWeb,
           .failed = noFailTip ? Say::Nothing : Say::Web},
          [](const HttpResponse& reply) {
            open("timeHeroListCallback", screens::TIME_HERO_TURN, fromReply(reply));
          });
}

void createLevelUpTurn(engine::Node* sNode, std::function<void(const HttpResponse&)> callback) {
  // The row names no screen, so request() skips the screen check and the caller does all the work
  // with the reply. After a refusal or a failure there is only the toast; the callback does not
  // run.
  request({.opener = "createLevelUpTurn",
           .endpoint = "levelZhuanPanList?",
           .params = Value::object(),
           .ring = sNode,
           .retain = sNode},
          [callback](const HttpResponse& reply) {
            if (callback) callback(reply);
          });
}

void createMail(engine::Node* node) {
  // Checked before the fetch, because the request is MailData's own and does not pass through
  // request().
  if (!hasScreen("createMail", screens::MAIL)) return;
  MailData::httpGetMailList(sharedOf(node), [](const HttpResponse& data) {
    open("createMail", screens::MAIL, {.data = data});
  });
}

void acceptMultiCopyInvite(const Value& data) {
  if (!hasScreen("acceptMultiCopyInvite", screens::MULTI_COPY_PREPARE)) return;
  // The link comes from another player's chat line: only a copy the room can open and a team id
  // that can be one lead to a join.
  auto row = MultiCopyRow::find(json::member(data, "configID"));
  // The order of the tests matters: `row` is null for an unknown copy and must not be read then. A
  // team id of 0 or below is turned down.
  if (!row || !row->roomFits() || json::getInt(data, "teamID") <= 0) {
    std::printf("acceptMultiCopyInvite: an invitation to no usable team, ignored\n");
    return;
  }
  MultiCopyDatas::getInstance().joinATeam(data, [](const Value& joined) {
    // The room is opened from the answer to the join, not from the invitation: its copy id and
    // teams come from `joined`, and `id` is fixed at -1.
    Value room = {{"id", -1},
                  {"fristID", json::member(joined, "configID")},
                  {"previouseTeam", json::member(joined, "teams")}};
    musicManager().setBackMusic(resource.music.music_bgm_main);
    musicManager().switchBackMusic();
    open("acceptMultiCopyInvite", screens::MULTI_COPY_PREPARE, {.data = room});
  });
}

void createSaintBeastChange(engine::Node* fNode, OpenerCallback callback,
                            std::optional<int> zOrder) {
  openStore("createSaintBeastChange", "artifact", std::move(callback),
            {.par = fNode, .zz = zOrder});
}

void createCompetitiveChange(engine::Node* fNode, std::optional<int> zOrder, int,
                             OpenerCallback callback) {
  openStore("createCompetitiveChange", "arena", std::move(callback), {.par = fNode, .zz = zOrder});
}

void createSemltChange(engine::Node*, OpenerCallback callback) {
  openStore("createSemltChange", "smelt", std::move(callback), {});
}

void createEquipCopies(engine::Node* fNode, int) {
  // The equipment copy page fetches its own data and shows itself.
  if (!hasScreen("createEquipCopies", screens::EQUIP_COPIES)) return;
  createScreen(screens::EQUIP_COPIES, {.node = sharedOf(fNode)});
}

// The recruitment page takes no callback; the callers' callbacks are not passed on.
void createExchangeHero(engine::Node* node1, engine::Node*, OpenerCallback,
                        std::optional<int> zOrder, OpenerCallback) {
  open("createExchangeHero", screens::EXCHANGE, {}, {.par = node1, .zz = zOrder});
}

void createExchangeEquip(engine::Node* node1, engine::Node*, OpenerCallback,
                         std::optional<int> zOrder) {
  // Leads to the very same page as createExchangeHero; nothing tells the page which of the two was
  // called.
  open("createExchangeEquip", screens::EXCHANGE, {}, {.par = node1, .zz = zOrder});
}

void createExchangeLayer(engine::Node*) {
  open("createExchangeLayer", screens::EXCHANGE, {});
}

void createEquipLayer(int heroId, int dbId, int type, OpenerCallback callback) {
  constexpr int kEquipAdvance = 50;
  constexpr int kEquipRefine = 54;
  // Only types 2 and 3 have a gate, each its own; other types open at once.
  if (type == 2 && !getUnlockStatus(kEquipAdvance, true)) return;
  if (type == 3 && !getUnlockStatus(kEquipRefine, true)) return;
  open("createEquipLayer", screens::EQUIP,
       {.callback = std::move(callback), .heroId = heroId, .dbId = dbId, .type = type});
}

void createEquipSmeltLayer(int dbId, OpenerCallback callback) {
  constexpr int kSmelting = 29;
  if (!getUnlockStatus(kSmelting, true)) return;
  open("createEquipSmeltLayer", screens::EQUIP_SMELT,
       {.callback = std::move(callback), .dbId = dbId});
}

void createIllustrationLayer() {
  open("createIllustrationLayer", screens::ILLUSTRATION, {});
}

void createExchangePop(int id) {
  if (!hasScreen("createExchangePop", screens::SOURCE_LACK_POP)) return;
  // The pop goes straight onto the running scene and not through LayerManager, so without a scene
  // there is nowhere to put it.
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  if (auto pop = createScreen(screens::SOURCE_LACK_POP, {.data = {{"id", id}}})) {
    scene->addChild(pop);
  }
}

Value displayCampWarTips(const Value& what) {
  // The banner lives on the director's notification node, outside the layout stack. The return
  // value tells the caller whether it went up: `what` on success, an empty value if the node, the
  // screen or the banner is missing.
  auto* overlay = engine::Director::getInstance()->getNotificationNode();
  if (!overlay || !hasScreen("displayCampWarTips", screens::WAR_TIPS, MissingScreen::Quiet)) {
    return {};
  }
  auto banner = createScreen(screens::WAR_TIPS, {.data = what});
  if (!banner) return {};
  overlay->addChild(banner);
  return what;
}

std::shared_ptr<engine::Node> createCampRegisterLayer(int campId, OpenerCallback callback) {
  // The screen comes back without a parent, or null when it cannot be had; the caller has to
  // attach it, as createTiaoguoButton does with a new scene.
  if (!hasScreen("createCampRegisterLayer", screens::CAMP_REGISTER)) return nullptr;
  return createScreen(screens::CAMP_REGISTER,
                      {.data = {{"campID", campId}}, .callback = std::move(callback)});
}

void createArtifact(int heroId, engine::Node* fNode, int godId, OpenerCallback callback) {
  // Read up front, since each way below needs it: the screen gets it as its list and the pop gets
  // its count.
  Value owned = ownedWarSpirits();
  auto showSpirit = [&](int id) {
    open("createArtifact", screens::ARTIFACT, {.list = owned, .callback = callback, .godId = id});
  };
  if (godId != 0) return showSpirit(godId);
  // The first record of the hero wins. With a record of petId 12 and godid 3, hero 12 opens the
  // screen with godId 3.
  for (const auto& record : owned) {
    if (json::getInt(record, "petId") == heroId) {
      return showSpirit(json::getInteger<int>(record, "godid"));
    }
  }
  // Reached when no spirit was asked for and the hero has none; the pop needs a parent, so without
  // one nothing happens.
  if (!fNode || !hasScreen("createArtifact", screens::ARTIFACT_CONFIRM_POP)) return;
  auto pop = createScreen(screens::ARTIFACT_CONFIRM_POP, {.node = sharedOf(fNode),
                                                          .callback = callback,
                                                          .heroId = heroId,
                                                          .count = static_cast<int>(owned.size())});
  if (!pop) return;
  // The pop is put on its parent before show() runs. A screen that is no VXPopLayer is only added.
  fNode->addChild(pop);
  if (auto* popLayer = dynamic_cast<VXPopLayer*>(pop.get())) popLayer->show();
}

std::shared_ptr<engine::Node> createSelectHeroLayer(engine::Scene* scene, OpenerCallback) {
  auto dialog = VXDialog::create(255);
  auto label = engine::Label::createWithSystemFont("请选择一位前往的英雄", VXLabel::kSystemFont, 30,
                                                   {800, 150}, engine::TextHAlignment::CENTER,
                                                   engine::TextVAlignment::CENTER);
  label->setColor({255, 255, 255});
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(winWidth / 2, winHeight / 2);
  // Fully transparent at the start, so the line stays unseen during the one-second wait and then
  // fades in.
  label->setOpacity(0);
  // The lead-in's line is all its black screen shows.
  dialog->addChild(label);

  // The lead-in takes 1 + 3 + 2 = 6 seconds, in which the scene may be replaced, so it is held
  // weakly.
  std::weak_ptr<engine::Node> weakScene =
      scene ? scene->weak_from_this() : std::weak_ptr<engine::Node>{};
  // A shared_ptr in the action would form a ring: the dialog owns the label, the label its action,
  // and the action the dialog. The raw pointer relies on the action going away with the dialog.
  engine::Node* self = dialog.get();
  label->runAction(engine::Sequence::create(
      {engine::DelayTime::create(1.0), engine::FadeIn::create(3.0), engine::FadeOut::create(2.0),
       engine::CallFunc::create([self, weakScene] {
         // Leaving the parent may drop the last reference to the dialog, which owns the label
         // running this callback; `keep` holds the dialog until the callback returns.
         auto keep = self->shared_from_this();
         self->removeFromParent(true);
         auto target = weakScene.lock();
         if (!target || !hasScreen("createSelectHeroLayer", screens::GUIDE_SELECT_HERO,
                                   MissingScreen::Quiet)) {
           return;
         }
         auto onPicked = [] {
           LayerManager::pushModule(nullptr, true, Value{{"guide", true}});
           replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS, .parent = LayerManager::getBaseLayer()});
         };
         if (auto pick = createScreen(screens::GUIDE_SELECT_HERO, {.callback = onPicked})) {
           target->addChild(pick);
         }
       })}));
  return dialog;
}

std::shared_ptr<VXPushButton> createTiaoguoButton(engine::Node* parent) {
  if (!parent) return nullptr;
  auto button = createCommonButton({.text = std::string(LANGUAGE_KEY_GUIDE_SCENE_TEXT_28)});
  button->setName("tiaoguoButton");
  button->setPosition(winWidth - 60, winHeight - 30);
  // The handler is stored in the button, so a shared_ptr to it there would keep the button alive
  // for good.
  VXPushButton* self = button.get();
  button->touch().setTouchEndedCallback([self](engine::Touch&) {
    // Blocks a second tap while the scene is being changed.
    self->setClickable(false);
    auto& music = musicManager();
    music.stopAllEffects();
    music.stopMusic();
    music.playBackgroundMusic(resource.music.music_bgm_login, true);
    // Built before the new scene, so the current scene stays when the screen cannot be had. Its
    // callback sets the battle speed to X2 and pushes a module with the guide flag.
    auto camp = createCampRegisterLayer(static_cast<int>(gameUser().getCampID()), [] {
      BATTLE_TIME_SCALE = BATTLE_SPEED::X2;
      LayerManager::pushModule(nullptr, true, Value{{"guide", true}});
    });
    if (!camp) return;
    auto scene = engine::Scene::create();
    scene->addChild(camp);
    engine::Director::getInstance()->replaceScene(scene);
  });
  parent->addChild(button);
  return button;
}

}  // namespace vx

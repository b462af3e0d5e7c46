// The screen openers of vx: one call per feature screen. An opener that needs server data sends
// its request first and builds the screen only from a reply with result 0; a refusal or a
// failed request is toasted as its row says and opens nothing. The screens are found by module
// path (ScreenModule); an opener whose screen is not registered sends nothing and prints one
// developer line. Node arguments are the caller's page; each opener keeps alive and puts the
// loading ring on the nodes its row names.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/JsonFwd.h"
#include "src/network/http/HttpRequest.h"

class VXPushButton;

namespace vx {

using OpenerCallback = std::function<void()>;

// The module paths of the screens the openers build.
namespace screens {
inline constexpr const char* TASK = "src/layer/task_layer/TaskLayer";
inline constexpr const char* BIBLE = "src/layer/bible_layer/BibleListLayer";
inline constexpr const char* ARENA = "src/layer/arena_layer/ArenaLayer";
inline constexpr const char* SEEK_TREASURE = "src/layer/seekTreasure_layer/seekTreasureLayer";
inline constexpr const char* STONE_GAMBLING = "src/layer/stone_gambling/StoneGambling";
inline constexpr const char* SAINT_BEAST_SELECT =
    "src/layer/stageChapterLayer/SaintBeastSelectLayer";
inline constexpr const char* PVP_MAIN = "src/layer/competitive_layer/PVPMainLayer";
inline constexpr const char* GOLD_COPY = "src/layer/goldCopy/GoldCopyLayer";
inline constexpr const char* JADITE_COPY = "src/layer/jaditeCopy/JaditeCopyLayer";
inline constexpr const char* VIP_REWARD = "src/layer/vip_layer/VipRewardLayer";
inline constexpr const char* VIP_RECHARGE = "src/layer/vip_layer/VipRechargeLayer";
inline constexpr const char* BATTLE_REPORT = "src/layer/competitive_layer/BattleReport";
inline constexpr const char* RANK_LIST_REWARD = "src/layer/rankListReward/RankListRewardLayer";
inline constexpr const char* ESCORT = "src/layer/escort_layer/EscortLayer";
inline constexpr const char* DESTINY_DICE = "src/layer/daily_task_layer/DestinyDiceLayer";
inline constexpr const char* TIME_HERO_TURN = "src/layer/timehero_layer/TimeHeroTurnLayer";
inline constexpr const char* MAIL = "src/layer/mail_layer/MailLayer";
inline constexpr const char* MULTI_COPY_PREPARE = "src/layer/multiCopy/MultiCopyPrepareLayer";
inline constexpr const char* STORE = "src/layer/StoreLayer";
inline constexpr const char* EQUIP_COPIES = "src/layer/copies_layer/EquipCopiesLayer";
inline constexpr const char* EXCHANGE = "src/layer/exchange_layer/ExchangeLayer";
inline constexpr const char* EQUIP = "src/layer/equip_layer/EquipLayer";
inline constexpr const char* EQUIP_SMELT = "src/layer/equip_layer/EquipSmeltLayer";
inline constexpr const char* ILLUSTRATION = "src/layer/illustration_layer/IllustrationLayer";
inline constexpr const char* SOURCE_LACK_POP = "src/layer/pub/SourceLackPop";
inline constexpr const char* CAMP_REGISTER = "src/layer/camp/CampRegisterLayer";
inline constexpr const char* ARTIFACT = "src/layer/artifact_layer/ArtifactLayer";
inline constexpr const char* ARTIFACT_CONFIRM_POP = "src/layer/artifact_layer/ArtifactConfirmPop";
inline constexpr const char* GUIDE_SELECT_HERO = "src/layer/guide_layer/GuideSelectHeroLayer";
// The warehouse page, opened by the main city's backpack button.
inline constexpr const char* WAREHOUSE = "src/layer/warehouse_layer/WarehouseLayer";
// The banner of a starting time-limited battle, made with data "boss", "campstart" or "camp".
inline constexpr const char* WAR_TIPS = "src/layer/camp/WarTipsLayer";
}  // namespace screens

// The two VIP screens' one-instance flags: false at start, cleared by the main city when it is
// built, raised and cleared by the recharge screen and the VIP reward screen themselves.
void setVIPExist(bool flag);
bool getVIPExist();
void setVIPRewardExist(bool flag);
bool getVIPRewardExist();

// Openers that request first.
void createTask(engine::Node* fNode, OpenerCallback callback = {}, int zOrder = 0, int index = 0);
void createBibleLayer(engine::Node* fNode);
void createXiuLuo(engine::Node* fNode);
void createSeekTreasureLayer(engine::Node* node);
void createStoneGambling(OpenerCallback onClose = {});
void createSaintBeastChapter();
// After the unlock check of the arena (function 17); needPoint is the pending FunctionId or null.
void createCompetitiveLayer(OpenerCallback callback = {},
                            const engine::json::Value& needPoint = nullptr);
void createGoldCopy(engine::Node* node, std::optional<int> zOrder = std::nullopt);
void createJaditeCopy(engine::Node* node, std::optional<int> zOrder = std::nullopt,
                      OpenerCallback callback = {});
// Nothing while the VIP reward screen is open (closing the recharge screen on top of it).
void createVipLayer(engine::Node* node, engine::Node* node1 = nullptr,
                    std::optional<int> zOrder = std::nullopt);
// Nothing while the recharge screen is open.
void createRechargeVipLayer(engine::Node* node, engine::Node* node1 = nullptr,
                            std::optional<int> zOrder = std::nullopt);
void createBattleReport(engine::Node* node);
void createRankListRewardLayer(engine::Node* node);
void EscortLayer(engine::Node* sNode, OpenerCallback callBack = {});
void GodDiceLayer(engine::Node* sNode);
// With noFailTip a failure shows nothing.
void timeHeroListCallback(engine::Node* target = nullptr, int zOrder = 0, bool noFailTip = false);
// No screen: the wheel list reaches `callback`.
void createLevelUpTurn(engine::Node* sNode,
                       std::function<void(const HttpResponse& reply)> callback = {});

// Openers through a data store.
void createMail(engine::Node* node);
// data {parent, configID, teamID}: joins the team, then opens the team room.
void acceptMultiCopyInvite(const engine::json::Value& data);

// Openers without a request.
void createSaintBeastChange(engine::Node* fNode, OpenerCallback callback = {},
                            std::optional<int> zOrder = std::nullopt);
void createCompetitiveChange(engine::Node* fNode, std::optional<int> zOrder = std::nullopt,
                             int type = 0, OpenerCallback callback = {});
void createSemltChange(engine::Node* fNode, OpenerCallback callback = {});
void createEquipCopies(engine::Node* fNode, int zOrder = 0);
void createExchangeHero(engine::Node* node1, engine::Node* node2 = nullptr,
                        OpenerCallback callback = {}, std::optional<int> zOrder = std::nullopt,
                        OpenerCallback failedCall = {});
void createExchangeEquip(engine::Node* node1, engine::Node* node2 = nullptr,
                         OpenerCallback callback = {}, std::optional<int> zOrder = std::nullopt);
void createExchangeLayer(engine::Node* node = nullptr);
// Type 2 checks function 50 and type 3 function 54 first; other types open at once.
void createEquipLayer(int heroId = 0, int dbId = 0, int type = 1, OpenerCallback callback = {});
// After the unlock check of smelting (function 29).
void createEquipSmeltLayer(int dbId = 0, OpenerCallback callback = {});
void createIllustrationLayer();
// The resource-lack pop-up (1 diamonds, 2 stamina, 3 gold, 4 jade) on the running scene.
void createExchangePop(int id);
// The banner of a starting time-limited battle over every scene (the engine's notification
// node); `what` when it is shown, null when there is no notification node or no banner for it.
engine::json::Value displayCampWarTips(const engine::json::Value& what);
// The camp choice, returned for the caller to place; null when its screen is not built.
std::shared_ptr<engine::Node> createCampRegisterLayer(int campId, OpenerCallback callback = {});

// The war-spirit screen: of godId when given (not 0), else of the first war spirit worn by
// heroId; without one, the confirmation pop-up on fNode (nothing without fNode).
void createArtifact(int heroId, engine::Node* fNode = nullptr, int godId = 0,
                    OpenerCallback callback = {});

// The opening of the starter-hero pick, for the caller to add to `scene`: a black dialog with
// one line that fades in and out, then the pick itself on `scene`.
std::shared_ptr<engine::Node> createSelectHeroLayer(engine::Scene* scene,
                                                    OpenerCallback callback = {});

// The skip button of the opening scenes, added to `parent` at the top-right corner. Its first
// tap switches to the login music and puts the camp choice alone on a new scene; the choice
// done, the battle speed is set to double and the main city comes in tutorial mode.
std::shared_ptr<VXPushButton> createTiaoguoButton(engine::Node* parent);

}  // namespace vx

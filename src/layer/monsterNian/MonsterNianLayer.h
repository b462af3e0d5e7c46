// MonsterNianLayer: the New-Year beast page (the main city's menu opens it while ActivityId 7 is
// open). It fetches "yearBeastInfo?" and shows itself with the reply: the kill ranking, the
// player's own rank and kills, the event's dates, the beast, and the one- and ten-challenge
// buttons with the free count or the prices. A challenge ("challengeYearBeast?" with count 1
// or 10) stores the reply's items at once, plays the beast's hit, and 0.4 s later shows the
// rewards the server drew, applies the properties and reads the page data again. The server
// decides rewards and kills; the page shows them. The help button beside the title opens the
// rules pop-up of the event.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/manager/BasePageLayer.h"
#include "src/network/http/HttpRequest.h"

class VXPushButton;
namespace engine {
class Label;
class SkeletonAnimation;
}
namespace vx {
class VXTableView;
}

class MonsterNianLayer : public BasePageLayer {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kBackground = "res/activities/nian/monster_nian_bg.jpg";
  static constexpr const char* kTitle = "res/activities/nian/monster_nian_label1.png";
  static constexpr const char* kRankPanel = "res/activities/nian/monster_nian_bg2.png";
  static constexpr const char* kBackdrop = "res/activities/nian/monster_nian_bg3.png";
  static constexpr const char* kIngotIcon = "res/common/header_ingot.png";
  static constexpr const char* kHelpNormal = "res/common/btn/btn_help_normal.png";
  static constexpr const char* kHelpSelected = "res/common/btn/btn_help_selected.png";
  static constexpr const char* kHelpName = "nianHelp";
  static constexpr int kRulesType = 19;  // the rules text of the pop-up
  static constexpr int kBeastHero = 6;
  static constexpr double kRewardDelay = 0.4;
  static constexpr int kCampIcons = 3;  // camps 1 to 3 have an icon

  // Sends "yearBeastInfo?"; the page shows itself when the reply is accepted and lifts the tap
  // shield of its opening whatever the outcome.
  static std::shared_ptr<MonsterNianLayer> create();

  const Value& data() const { return _data; }
  bool pending() const { return _didChallenge; }
  VXPushButton* challengeButton(int count) const { return count == 10 ? _ten : _one; }
  vx::VXTableView* rankList() const { return _list.get(); }
  engine::Label* ownRank() const { return _ownRank; }
  engine::SkeletonAnimation* beast() const { return _beast; }
  // The picture of a ranking row: a medal for ranks 1 to 3, else the plain plate.
  static std::string rankPlate(long rank);
  // The camp icon of a camp id; the plain icon for an id outside the known camps.
  static std::string campIcon(const Value& campId);

  void cleanup() override;

 private:
  MonsterNianLayer() = default;
  void fetch(bool ring);
  void build();
  void showData();
  void showLines();
  std::shared_ptr<engine::Node> buildRow(long index);
  void challenge(int count);
  void onChallenge(const HttpResponse& reply);

  Value _data;
  bool _built = false;
  bool _didChallenge = false;
  activity::HeldClaim _held;
  std::shared_ptr<vx::VXTableView> _list;
  engine::Label* _empty = nullptr;
  engine::Label* _ownRank = nullptr;
  engine::Node* _oneLine = nullptr;
  engine::Node* _tenLine = nullptr;
  VXPushButton* _one = nullptr;
  VXPushButton* _ten = nullptr;
  engine::SkeletonAnimation* _beast = nullptr;
};

// RechargeLadderPage: what the two cumulative recharge tabs share (the recharge hub's tier ladder
// with its bonus rows, the New-Year hub's red packets): the ladder decoded from the hub's
// "totalPayRewardList?" reply, one refetch of that reply after every claim and every finished
// payment (REFRESH_RECHARGE_MSG), and the tier claim "receiveTotalPayReward?" with `gold` = the
// tier's threshold as the table holds it. The server decides every state; the page never
// counts amounts itself. Once cleaned up, a late refetch or claim reply leaves the page alone
// (a claim is still applied to the player state).
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/RechargeLadderRecords.h"

namespace vx {
class VXTableView;
}

class RechargeLadderPage : public ActivityTabPage {
 public:
  static constexpr const char* kListName = "tierList";
  static constexpr const char* kRowName = "tierRow";
  static constexpr const char* kTitleName = "tierTitle";
  static constexpr const char* kProgressName = "tierProgress";
  static constexpr const char* kClaimName = "claimButton";
  static constexpr const char* kStampName = "claimedStamp";
  static constexpr const char* kOtherName = "tierButton";  // not reached / go to recharge
  static constexpr const char* kIconName = "tierIcon";     // + the slot number

  const rechargeLadder::TotalPayReply& reply() const { return _reply; }
  const rechargeLadder::LadderRows& tiers() const { return _ladder.tiers; }
  vx::VXTableView* list() const { return _list.get(); }
  // The row shown for a list position (from 0), null while it is out of view.
  engine::Node* rowAt(long position) const;

  // Sends "totalPayRewardList?"; a good reply rebuilds the rows and renders.
  void refreshData();
  void cleanup() override;

 protected:
  // How a row's cells are filled.
  struct RowLook {
    engine::Size listSize;
    engine::Size rowSize;
    bool ornaments = true;        // the title between two ornaments, plain text otherwise
    bool richTitle = false;       // the title as rich text
    bool rewardsCaption = true;   // the caption image left of the icons
    std::string claimCaption;     // the green claim button
    bool goToRecharge = false;    // an unreached tier: go to recharge; otherwise not reached
  };

  // Decodes the reply, builds the rows and registers the payment listener.
  void initLadder(const ActivityTabParams& params, RowLook look);
  // Makes the tier list at `origin` in the page.
  void buildList(engine::Vec2 origin);
  // Shows the rows after a rebuild (the list reloaded; the recharge hub's page adds its header).
  virtual void render();
  // The rows were rebuilt from a new reply.
  virtual void onRebuilt() {}

  rechargeLadder::Ladder _ladder;
  rechargeLadder::TotalPayReply _reply;
  bool _alive = true;

 private:
  std::shared_ptr<engine::Node> buildRow();
  void fillRow(engine::Node& row, const rechargeLadder::LadderRow& tier);
  void fetchReward(std::int64_t id);

  RowLook _look;
  std::shared_ptr<vx::VXTableView> _list;
};

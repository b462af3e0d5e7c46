// ReceiveBoxReward: the pop-up of a chapter's star box on the chapter map: the chapter's name,
// its stars against the total, the rewards of its row (`prizeitemsid1` on, `prizecount` cells)
// and whether the box is still to be earned, claimable or claimed. While it is claimable it
// offers the claim button: "chapterBoxReward?" with the chapter and the kind (ChapterClaims.h);
// a success pays what the pop-up shows, as the other claims do (ClaimReply.h), keeps the claim
// mark in the kind's chapter box records (chapterClaims::claimMarkOf) and raises "EVENT_LEVEUP",
// so the map rebuilds the page's box as taken; the pop-up then closes. A refusal, and a success
// reply whose `chapterid` is not the box's (another, none), toast and change nothing.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"

class ReceiveBoxReward : public VXPopLayer {
 public:
  static constexpr const char* kName = "ReceiveBoxReward";
  static constexpr const char* kClaimName = "boxClaim";

  // The caller adds it as a child.
  static std::shared_ptr<ReceiveBoxReward> create(const ChapterBoxData& data);
  const ChapterBoxData& data() const { return _data; }
  // ChapterBoxState of the record.
  int state() const;

 protected:
  ReceiveBoxReward() = default;

 private:
  void claim();
  ChapterBoxData _data;
  bool _sending = false;
};

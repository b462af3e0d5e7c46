// StageBoxPopLayer: the pop-up of a treasure-box stage on the chapter map: its name and the
// rewards its row names for the first clearing (`firstiawardid`) and afterwards (`iawardid`).
// While the box is the kind's next stage it offers the settle button: "stageBoxReward?" with
// the stage and the kind (ChapterClaims.h); a success pays what the first-clearing row shows,
// as the other claims do (ClaimReply.h), and advances the kind's cleared id past the box as a
// won stage does (CopiesData, then "EVENT_LEVEUP" for the map); the pop-up then closes. A
// locked preview offers no settle; a box already cleared says it is taken instead; a refusal,
// and a success reply whose `instancingid` is not the box's (another, none), toast and change
// nothing.
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"
#include "src/layer/stageChapterLayer/StagePopParams.h"

class StageBoxPopLayer : public VXPopLayer {
 public:
  static constexpr const char* kName = "StageBoxPopLayer";
  static constexpr const char* kSettleName = "boxSettle";
  static constexpr const char* kTakenName = "boxTaken";

  // Opened through the screen stack, over the map.
  static std::shared_ptr<StageBoxPopLayer> create(const StagePopParams& params);
  const StagePopParams& params() const { return _params; }
  // True while the box is the next stage of its kind (one past the cleared id).
  bool settleable() const;
  // True once the kind's cleared id has passed the box.
  bool settled() const;

 protected:
  StageBoxPopLayer() = default;

 private:
  void settle();
  double clearedId() const;
  StagePopParams _params;
  bool _sending = false;
};

// StageBoxPopLayer: the pop-up of a treasure-box stage on the chapter map: its name and the
// rewards its row names for the first clearing (`firstiawardid`) and afterwards (`iawardid`).
#pragma once

#include <memory>

#include "src/gui/VXPopLayer.h"
#include "src/layer/stageChapterLayer/StagePopParams.h"

class StageBoxPopLayer : public VXPopLayer {
 public:
  static constexpr const char* kName = "StageBoxPopLayer";

  // Opened through the screen stack, over the map.
  static std::shared_ptr<StageBoxPopLayer> create(const StagePopParams& params);
  const StagePopParams& params() const { return _params; }

 protected:
  StageBoxPopLayer() = default;

 private:
  StagePopParams _params;
};

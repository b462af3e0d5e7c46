// The process-wide values that start-up sets once: window and frame sizes, the start time,
// the flags of the screens that exist, the loading tip and the selected payment server.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/render/View.h"

// The design area screens are laid out in, in points: the engine View's, so the window, the
// renderer and every screen read one size.
inline constexpr engine::Size kDesignSize = engine::View::kDefaultDesignSize;

// The window in design units and the device frame in pixels, read once at start-up from the
// View (the design size until then).
inline engine::Size winSize = kDesignSize;
inline float winWidth = kDesignSize.width;
inline float winHeight = kDesignSize.height;
inline engine::Size frameSize;
inline float frameWidth = 0;
inline float frameHeight = 0;

// Screens that mark their presence for others (the hero details screen sets HEROINFOLAYER).
struct SceneExistFlags {
  bool HEROLAYER = false;
  bool HEROINFOLAYER = false;
  bool STAGECHAPTER = false;
};
inline SceneExistFlags SCENEEXIST;

// True while the multiplayer copy's team room exists (the chat panel then refuses its links).
inline bool IS_MULTICOPYPREPARELAYER_EXIT = false;

// True from the moment a login notice enters the screen until it leaves it.
inline bool NOTICE_EXIST = false;

// Wall-clock time in whole seconds at start-up.
inline std::int64_t ArenaGuideOSTime = 0;

// Row position (1..n) of the loading tip in logintips; 0 while none is chosen.
inline int EsotericaIndex = 0;

// The payment server of this build, and the rule that picks it.
inline std::string PAYURL_RELEASE;
inline std::string PAYURL_DEBUG;
inline std::string GAME_PAY_URL;
inline const std::string& payUrlForModel(std::string_view modelType) {
  return modelType == "release" ? PAYURL_RELEASE : PAYURL_DEBUG;
}

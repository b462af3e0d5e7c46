// The way into the nightmare copy (the hardest chapter kind) and the cloud pair that hides a
// screen change. createDiffcultyCopy closes two clouds over the calling chapter page while the
// copy's record is fetched and opens them again over the chapter view; gotoDiffcultyCopy goes
// in directly. Both let the player in by the copy's own unlock row (function 82) with their own
// messages, not by the general unlock check.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Node.h"

namespace vx {

namespace screens {
inline constexpr const char* STAGE_CHAPTER_VIEW = "src/layer/stageChapterLayer/StageChapterView";
}  // namespace screens

inline constexpr int kDiffcultyFunctionId = 82;
inline constexpr const char* kDiffcultyRecordEndpoint = "diffcultyEctypeRecord?";
inline constexpr const char* kYunLeftImage = "res/plugin/stageChapter/yun_left.png";
inline constexpr const char* kYunRightImage = "res/plugin/stageChapter/yun_right.png";
inline constexpr const char* kYunLeftName = "inAction_leftYun";
inline constexpr const char* kYunRightName = "inAction_rightYun";
inline constexpr const char* kYunTipName = "inAction_tipLab";
inline constexpr float kYunScale = 2;
inline constexpr double kYunSeconds = 0.3;
inline constexpr int kYunZOrder = 3;
inline constexpr int kYunTipZOrder = 4;

// Whether the copy's unlock row lets the player in: type 1 by player level and type 2 by the
// highest cleared normal stage against `unlockparam`, with their toasts; any other type lets
// everyone in.
bool isDiffcultyCopyOpen();

// From the chapter page's nightmare button: the gate, the clouds over `page`, the copy's record,
// then the chapter view in place of the page under opening clouds. A refusal or a failed request
// uncovers the page and says why.
void createDiffcultyCopy(engine::Node* page, std::function<void()> callback = {},
                         std::optional<int> targetId = std::nullopt);
// The same without clouds; the calling node stays.
void gotoDiffcultyCopy(engine::Node* node, std::function<void()> callback = {},
                       std::optional<int> targetId = std::nullopt);

// The clouds close over `parent` from both sides in 0.3 s; when the left one arrives, the tip
// (with showTip) and then `callback`.
void playYunActionIn(engine::Node* parent, std::function<void()> callback, bool showTip);
// A new pair over `parent` opens outwards in 0.3 s and removes itself.
void playYunActionOut(engine::Node* parent);

}  // namespace vx

/*
 * Lets the player into the nightmare chapter, either behind two closing clouds or directly. Both
 * ways pass the same gate and fetch the same record before the chapter view is built from the
 * reply. The clouded way chains its steps by callbacks: the arrival of the left cloud starts the
 * request, and the reply starts the opening clouds, removes the page and shows the view. Clouds
 * and tip are found again by their node names, which is how a failed request takes them off the
 * page.
 */
#include "src/macro/DiffcultyCopy.h"

#include <memory>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/gui/vx/VXImage.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/ClientHttp.h"
#include "src/resource/Resource.h"

namespace vx {

namespace {

namespace json = engine::json;
using Value = json::Value;

// The size the clouds cover: the parent's, or the screen's for a scene (which has none).
engine::Size coverSize(const engine::Node& parent) {
  auto size = parent.getContentSize();
  if (size.width > 0 && size.height > 0) return size;
  return engine::View::getInstance().getDesignSize();
}

// The anchor picks which edge of the cloud `at` describes, so callers can set it flush with a side
// without knowing the image's width.
std::shared_ptr<VXImage> cloud(const char* file, engine::Vec2 anchor, engine::Vec2 at,
                               const char* name) {
  auto image = VXImage::create(file);
  image->setScale(kYunScale);
  image->setName(name);
  image->setAnchorPoint(anchor);
  image->setPosition(at);
  image->stopAllActions();
  return image;
}

// The content size leaves the scale out, so an image 300 wide at kYunScale 2 covers 600 points.
float scaledWidth(const engine::Node& node) {
  return node.getContentSize().width * node.getScaleX();
}

void uncover(engine::Node* page) {
  if (!page) return;
  for (const char* name : {kYunLeftName, kYunRightName, kYunTipName}) page->removeChildByName(name);
}

void openChapterView(const HttpResponse& reply, const std::function<void()>& callback,
                     std::optional<int> targetId) {
  CopiesData::UpdateInstancingData(reply);
  ScreenArgs args{.callback = callback};
  args.data = Value::object();
  if (targetId) args.data["targetId"] = *targetId;
  if (auto view = createScreen(screens::STAGE_CHAPTER_VIEW, args)) LayerManager::addLayout(view);
}

// The copy's record over `node` (ring and kept alive); `done` gets the reply with result 0,
// `failed` the text to toast otherwise.
void requestRecord(engine::Node* node, std::function<void(const HttpResponse&)> done,
                   std::function<void(const std::string&)> failed) {
  // shared_from_this needs a node already owned by a shared_ptr; a null node gives no ring parent
  // and nothing to keep alive.
  std::shared_ptr<engine::Node> target = node ? node->shared_from_this() : nullptr;
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = kDiffcultyRecordEndpoint,
       .params = Value::object(),
       .successCallback =
           [done, failed](const HttpResponse& reply) {
             if (isResultOk(reply)) return done(reply);
             failed(json::getString(reply, "msg"));
           },
       .failedCallback = [failed] { failed(std::string(LANGUAGE_TIPS_WEBERROR)); },
       .loadingType = HTTP_LOADING_TYPE::CIRCLE,
       .loadingParent = target,
       .targetNeedsToRetain = target});
}

}  // namespace

bool isDiffcultyCopyOpen() {
  Value row = gameData().getDataFromCSV("FunctionInfoList", {{"id", kDiffcultyFunctionId}});
  // The lookup may give a list of rows or a bare row; an empty list becomes an empty object, so
  // the reads below still have an object to look in.
  if (row.is_array()) row = row.empty() ? Value::object() : row[0];
  const auto type = json::getInt(row, "unlocktype");
  const double param = json::getNumber(row, "unlockparam");
  if (type == 2 && gameUser().getInstancingId() < param) {
    VXTOAST(LANGUAGE_KEY_NOTOPEN);
    return false;
  }
  // Reaching the parameter is enough: with `unlockparam` 30, level 29 is refused and level 30 gets
  // in.
  if (type == 1 && gameUser().getLevel() < param) {
    VXTOAST(LANGUAGE_TIPS_OPEN_DIFFCULTY(param));
    return false;
  }
  return true;
}

void createDiffcultyCopy(engine::Node* page, std::function<void()> callback,
                         std::optional<int> targetId) {
  if (!page || !hasScreen("createDiffcultyCopy", screens::STAGE_CHAPTER_VIEW)) return;
  if (!isDiffcultyCopyOpen()) return;
  // The page can be removed while the clouds are still moving, so the callbacks hold it weakly and
  // check it again.
  std::weak_ptr<engine::Node> weakPage = page->shared_from_this();
  playYunActionIn(
      page,
      [weakPage, callback, targetId] {
        auto shown = weakPage.lock();
        if (!shown) return;
        requestRecord(
            shown.get(),
            [weakPage, callback, targetId](const HttpResponse& reply) {
              auto* director = engine::Director::instanceIfAny();
              if (auto* scene = director ? director->getRunningScene() : nullptr) {
                // These clouds go on the scene, since the page and the closed pair on it are
                // removed right after.
                playYunActionOut(scene);
              }
              if (auto old = weakPage.lock()) LayerManager::removeLayout(old.get());
              openChapterView(reply, callback, targetId);
            },
            [weakPage](const std::string& text) {
              // The temporary from lock() lives until this statement ends, so the raw pointer
              // holds during the call; a page already gone gives null, which uncover skips.
              uncover(weakPage.lock().get());
              VXTOAST(text);
            });
      },
      true);
}

void gotoDiffcultyCopy(engine::Node* node, std::function<void()> callback,
                       std::optional<int> targetId) {
  if (!hasScreen("gotoDiffcultyCopy", screens::STAGE_CHAPTER_VIEW)) return;
  if (!isDiffcultyCopyOpen()) return;
  requestRecord(
      node,
      [callback, targetId](const HttpResponse& reply) {
        openChapterView(reply, callback, targetId);
      },
      [](const std::string& text) { VXTOAST(text); });
}

void playYunActionIn(engine::Node* parent, std::function<void()> callback, bool showTip) {
  if (!parent) return;
  const auto size = coverSize(*parent);
  // Each cloud starts just outside, its inner edge on the parent's side. On a parent 960 wide with
  // clouds 600 wide, the left one's inner edge travels from 0 to 600 and the right one's from 960
  // to 360, so they overlap by 240 in the middle.
  auto left = cloud(kYunLeftImage, {1, 0.5f}, {0, size.height / 2}, kYunLeftName);
  auto right = cloud(kYunRightImage, {0, 0.5f}, {size.width, size.height / 2}, kYunRightName);
  parent->addChild(left, kYunZOrder);
  parent->addChild(right, kYunZOrder);
  const float rightWidth = scaledWidth(*right);
  right->runAction(
      engine::MoveTo::create(kYunSeconds, {size.width - rightWidth, size.height / 2}));
  engine::Node* host = parent;  // the arrival runs on the left cloud, a child of it
  left->runAction(engine::Sequence::create(
      {engine::MoveTo::create(kYunSeconds, {rightWidth, size.height / 2}),
       engine::CallFunc::create([host, size, showTip, callback] {
         if (showTip) {
           auto tip = createLabel({.text = std::string(LANGUAGE_TIPS_DIFFCULTY_IS_ING),
                                   .fontSize = 20,
                                   .pos = {size.width / 2, size.height / 2 - 150},
                                   .color = resource.color.brown_desc});
           tip->setName(kYunTipName);
           host->addChild(tip, kYunTipZOrder);
         }
         if (callback) callback();
       })}));
}

void playYunActionOut(engine::Node* parent) {
  if (!parent) return;
  const auto size = coverSize(*parent);
  auto left = cloud(kYunLeftImage, {0, 0.5f}, {-72, size.height / 2}, kYunLeftName);
  auto right = cloud(kYunRightImage, {1, 0.5f}, {size.width, size.height / 2}, kYunRightName);
  // Both clouds travel the right one's width. With both 600 wide, the left one's outer edge goes
  // from -72 to -672, which puts it wholly outside, and the right one's goes 600 beyond the
  // parent's width.
  const float distance = scaledWidth(*right);
  parent->addChild(left, kYunZOrder);
  parent->addChild(right, kYunZOrder);
  left->runAction(engine::Sequence::create(
      {engine::MoveBy::create(kYunSeconds, {-distance, 0}), engine::RemoveSelf::create()}));
  right->runAction(engine::Sequence::create(
      {engine::MoveBy::create(kYunSeconds, {distance, 0}), engine::RemoveSelf::create()}));
}

}  // namespace vx

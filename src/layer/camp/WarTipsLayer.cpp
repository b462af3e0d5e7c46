/*
 * Shows a camp-war notice as a banner near the top of the screen, with a title and a message
 * picked by a text key. The create call looks the key up first and builds the layer only on a
 * match; the layer then goes away on a tap or, unless told to stay, after a pause and a fade.
 */
#include "src/layer/camp/WarTipsLayer.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

namespace {

constexpr engine::Color3B kWarTipsTitleColor{255, 210, 60};
constexpr float kWarTipsTitleSize = 26;
constexpr float kWarTipsMessageSize = 20;
constexpr float kWarTipsLineGap = 16;  // from the banner's middle to each line's centre

struct WarTipsKind {
  std::string_view what;
  int battle;  // the limited-battle kind whose name is the title
  std::string_view message;
};

// Matches the key exactly and returns null for an unknown one. "campstart" and "camp" share battle
// 4, so they differ only in their message.
const WarTipsKind* warTipsKind(std::string_view what) {
  static const WarTipsKind kinds[] = {
      {"boss", 1, LANGUAGE_WARTIPS_BOSS},
      {"campstart", 4, LANGUAGE_WARTIPS_CAMPSTART},
      {"camp", 4, LANGUAGE_WARTIPS_CAMP},
  };
  for (const auto& kind : kinds) {
    if (kind.what == what) return &kind;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<WarTipsLayer> WarTipsLayer::create(bool stay, std::string_view what) {
  const auto* kind = warTipsKind(what);
  // An unknown key yields no layer, so callers must check for null.
  if (!kind) return nullptr;
  auto layer = std::shared_ptr<WarTipsLayer>(new WarTipsLayer());
  layer->init(stay, kind->battle, kind->message);
  return layer;
}

void WarTipsLayer::init(bool stay, int kind, std::string_view message) {
  setName(std::string(kName));
  const engine::Size screen = engine::View::getInstance().getDesignSize();
  setContentSize(screen);

  // The layer owns the banner, which holds the callbacks; a strong pointer in them would form a
  // cycle and keep the layer alive. This works only because create puts the layer in a shared_ptr
  // before calling init.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto banner = vx::createButton({
      .normalFile = std::string(kBackground),
      .musicFile = std::string(vx::resource.music.effect_btn_common),
      .endCallback =
          [weak](engine::Touch&) {
            if (auto self = weak.lock()) self->removeFromParent();
          },
  });
  banner->setName("warTipsBanner");
  banner->setPosition(screen.width / 2, screen.height - kBelowTop);
  _banner = banner.get();
  addChild(banner);

  const engine::Size size = banner->getContentSize();
  // The kind is used directly as the index, so "boss" takes entry 1; a new table row needs a
  // matching entry.
  auto title = vx::createLabel({.text = LANGUAGE_WARS[static_cast<std::size_t>(kind)],
                                .fontSize = kWarTipsTitleSize,
                                .pos = {size.width / 2, size.height / 2 + kWarTipsLineGap},
                                .color = kWarTipsTitleColor});
  title->setName("warTipsTitle");
  _title = title.get();
  banner->addChild(title, 1);
  auto line = vx::createLabel({.text = std::string(message),
                               .fontSize = kWarTipsMessageSize,
                               .pos = {size.width / 2, size.height / 2 - kWarTipsLineGap}});
  line->setName("warTipsMessage");
  _message = line.get();
  banner->addChild(line, 1);

  if (stay) return;
  // Without cascading, the fade would change the banner alone and leave both labels fully opaque
  // until removal.
  banner->setCascadeOpacityEnabled(true);
  banner->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kShowSeconds), engine::FadeOut::create(kFadeSeconds),
       engine::CallFunc::create([weak] {
         if (auto self = weak.lock()) self->removeFromParent();
       })}));
}

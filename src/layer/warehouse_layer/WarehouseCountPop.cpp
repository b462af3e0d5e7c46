/*
 * Lets the player pick a number from 1 up to a bound and hands it to a callback. The number lives
 * in _choice; minus, plus and max all go through step, which either toasts a refusal or redraws
 * the label and reports the count through onCount. Confirm passes the count to onConfirm. create
 * builds the pop-up without showing it, which leaves its caller room to add content to the panel
 * first.
 */
#include "src/layer/warehouse_layer/WarehouseCountPop.h"

#include "engine/ui/Label.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/resource/Resource.h"

namespace {

constexpr const char* kBar = "res/plugin/warehouse/warehouse_sell_price_bg.png";
constexpr engine::Size kButtonSize{130, 46};

}  // namespace

std::shared_ptr<WarehouseCountPop> WarehouseCountPop::create(const CountPopParams& params) {
  std::shared_ptr<WarehouseCountPop> pop(new WarehouseCountPop());
  pop->init({});
  pop->setName(kName);
  pop->build(params);
  return pop;
}

void WarehouseCountPop::build(const CountPopParams& params) {
  _params = params;
  // The bound is raised to at least 1 so that the starting count of 1 is in range: a greatest of 0
  // gives the range 1 to 1.
  _choice = {.count = 1, .greatest = std::max<std::int64_t>(params.greatest, 1)};
  const engine::Size screen = getContentSize();
  // Extra height is added at the top. The title is placed from the top edge and moves up with it,
  // while the chooser stays at kBarY, 228 - 95 = 133 above the bottom.
  const engine::Size panelSize{kPanelSize.width, kPanelSize.height + params.extraHeight};
  auto panel = vx::getScaleNode("res/common/scale9_bg_34.png", panelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  popNode = panel;
  beginPos = engine::Vec2{screen.width / 2, screen.height / 2};

  auto title = VXLabel::create(params.title, 22);
  title->setName("countTitle");
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(panelSize.width / 2, panelSize.height - 30);
  panel->addChild(title);

  const float barY = kBarY;
  auto bar = vx::createSprite(kBar);
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setPosition(kPanelSize.width / 2 - 30, barY);
  panel->addChild(bar);
  _countLabel = getCommonWhiteBMFontLabel(engine::json::Value(_choice.count));
  _countLabel->setName("countValue");
  _countLabel->setAnchorPoint({0.5f, 0.5f});
  _countLabel->setPosition(bar->getPosition());
  panel->addChild(_countLabel, 1);

  const std::string sound(vx::resource.music.effect_btn_common);
  // This helper captures build's locals by reference and is used only inside build. The touch
  // callback outlives build, so it copies the member pointer and this instead.
  auto imageButton = [&](const char* normal, const char* selected, const char* name, float x,
                         std::optional<std::string> (warehouse::CountChoice::*move)()) {
    auto b = VXPushButton::createWithParams(
        {.normalFile = normal, .selectedFile = selected, .musicFile = sound});
    b->setName(name);
    b->setPosition(x, barY);
    b->setTouchEndedCallback([this, move](engine::Touch&) { step(move); });
    panel->addChild(b, 1);
  };
  imageButton("res/common/btn/btn_reduce_normal.png", "res/common/btn/btn_reduce_selected.png",
              "countMinus", 60, &warehouse::CountChoice::minus);
  imageButton("res/common/btn/btn_addDot_normal.png", "res/common/btn/btn_addDot_selected.png",
              "countPlus", kPanelSize.width - 120, &warehouse::CountChoice::plus);
  imageButton("res/common/btn/btn_max_normal.png", "res/common/btn/btn_max_selected.png",
              "countMax", kPanelSize.width - 55, &warehouse::CountChoice::max);

  auto common = [&](std::string_view text, const char* name, float x) {
    auto b = vx::createCommonButton(
        {.text = std::string(text), .musicFile = sound, .btnColor = "green", .btnSize = kButtonSize});
    b->setName(name);
    b->setPosition(x, 40);
    panel->addChild(b, 1);
    return b;
  };
  common(LANGUAGE_KEY_CANCEL, "countCancel", kPanelSize.width / 2 - 85)
      ->setTouchEndedCallback([this](engine::Touch&) { hide(); });
  common(LANGUAGE_KEY_SURE, "countConfirm", kPanelSize.width / 2 + 85)
      ->setTouchEndedCallback([this](engine::Touch&) {
        // onConfirm may remove the pop-up from its parent; this reference keeps it alive for the
        // keepOpen test and hide that follow.
        auto keep = shared_from_this();
        if (_params.onConfirm) _params.onConfirm(_choice.count);
        if (!_params.keepOpen) hide();
      });
  addContent(panel);
  // Reports the starting count too, so that a total worked out from it is right before the first
  // button press.
  if (_params.onCount) _params.onCount(_choice.count);
}

void WarehouseCountPop::step(std::optional<std::string> (warehouse::CountChoice::*move)()) {
  // A returned text means the move was refused; the label and the onCount listener are then left
  // alone.
  if (auto toast = (_choice.*move)()) {
    VXTOAST(*toast);
    return;
  }
  _countLabel->setString(std::to_string(_choice.count));
  if (_params.onCount) _params.onCount(_choice.count);
}

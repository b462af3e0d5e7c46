/*
 * Builds a modal box from a parameter struct and leads its button taps, backdrop taps and back key
 * into either choose or close. The two differ in order: choose runs the button's callback and then
 * hides if asked to, while close hides first and then runs the close callback. Hiding only makes
 * the node invisible and runs the hide callback; the dialog does not take itself out of its
 * parent.
 */
#include "src/gui/VXConfirmDialog.h"

#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXTouch.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Macro.h"
#include "src/manager/MusicManager.h"
#include "src/resource/Resource.h"

std::shared_ptr<VXConfirmDialog> VXConfirmDialog::createWithParams(ConfirmDialogParams params) {
  std::shared_ptr<VXConfirmDialog> dialog(new VXConfirmDialog());
  dialog->_params = std::move(params);
  dialog->init();
  return dialog;
}

void VXConfirmDialog::init() {
  const engine::Size screen = vx::resource.visibleSize();
  setContentSize(screen);
  _backdrop = VXDialog::create(kBackdropOpacity);
  _backdrop->setTouchEndedCallback([this](engine::Touch&) { close(); });
  addChild(_backdrop, 0);

  _panel = vx::getScaleNode(kPanelImage, kPanelSize);
  _panel->setAnchorPoint({0.5f, 0.5f});
  _panel->setPosition(screen.width / 2, screen.height / 2);
  // Taps on the panel stay on it and never reach the backdrop.
  VXTouch::attach(*_panel, true);
  addChild(_panel, 1);

  const float w = kPanelSize.width, h = kPanelSize.height;
  if (_params.contentNode) {
    _params.contentNode->setAnchorPoint({0.5f, 0.5f});
    _params.contentNode->setPosition(w / 2, h / 2 + 30);
    _panel->addChild(_params.contentNode);
  } else {
    auto label = VXLabel::create(_params.msg, 24);
    label->setDimensions(w - 80, 0);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setPosition(w / 2, h / 2 + 30);
    label->setName("dialog_msg");
    _panel->addChild(label);
  }

  const std::string leftText =
      _params.leftText.empty() ? std::string(LANGUAGE_KEY_CANCEL) : _params.leftText;
  const std::string rightText =
      _params.rightText.empty() ? std::string(LANGUAGE_KEY_SURE) : _params.rightText;
  // The lambdas read _params at the time of the tap, so a callback set later through
  // setCallbackLeft or setCallbackRight takes effect without rebuilding the buttons.
  _left = vx::createCommonButton(
      {.text = leftText,
       .endCallback = [this](engine::Touch&) { choose(_params.leftCallback); },
       .touchScale = 0.95f,
       .btnColor = "blue"});
  _right = vx::createCommonButton(
      {.text = rightText,
       .endCallback = [this](engine::Touch&) { choose(_params.rightCallback); },
       .touchScale = 0.95f});
  _left->setName("dialog_left");
  _right->setName("dialog_right");
  _left->setVisible(_params.leftVisible);
  const float y = 60;
  // On the 520 wide panel a pair of buttons sits at x 150 and 370, and a lone right button at 260.
  if (_params.leftVisible) {
    _left->setPosition(w / 2 - 110, y);
    _right->setPosition(w / 2 + 110, y);
  } else {
    _right->setPosition(w / 2, y);
  }
  _panel->addChild(_left);
  _panel->addChild(_right);
}

void VXConfirmDialog::choose(const std::function<void()>& callback) {
  // A copy, and this dialog kept alive: the callback may remove the dialog.
  auto keep = std::static_pointer_cast<VXConfirmDialog>(shared_from_this());
  const bool hideAfter = _params.isHide;
  // `callback` refers into _params. Without the copy, a callback that sets a new one for its own
  // button would destroy the function while it runs.
  if (auto fn = callback) fn();
  if (hideAfter && isVisible()) hide();
}

void VXConfirmDialog::hide(HideOptions options) {
  // A repeated call ends here, without a second sound or hide callback. The dialog turns invisible
  // before the callback runs, so a hide from inside that callback stops here too.
  if (!isVisible()) return;
  setVisible(false);
  if (options.music) musicManager().playEffect(vx::resource.music.effect_close_pop);
  if (auto fn = _hideCallback) fn();
}

bool VXConfirmDialog::onBackKey() {
  if (_left->isVisible()) {
    choose(_params.leftCallback);
  } else {
    close();
  }
  return true;
}

// The dialog is held and the close callback copied up front, because the hide callback run by
// hide() may drop the last other reference to the dialog.
void VXConfirmDialog::close() {
  auto keep = shared_from_this();
  auto callback = _params.closeCallback;
  hide();
  if (callback) callback();
}

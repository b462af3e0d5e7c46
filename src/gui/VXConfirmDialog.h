// VXConfirmDialog: the yes/no dialog: a full-screen backdrop, a panel with a message (or a node
// of the caller's) and a left (cancel) and right (confirm) button. After a button's callback it
// closes itself unless asked not to; a tap on the backdrop closes it too while it is clickable.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/manager/BackKey.h"

struct ConfirmDialogParams {
  std::string msg;
  std::shared_ptr<engine::Node> contentNode;  // shown instead of msg
  std::string leftText, rightText;            // empty: the default captions
  bool leftVisible = true;
  std::function<void()> leftCallback, rightCallback;
  // Runs when the dialog is left without a choice (a tap on the backdrop).
  std::function<void()> closeCallback;
  bool isHide = true;
};

class VXConfirmDialog : public engine::Node, public BackKeyTarget {
 public:
  static constexpr engine::Size kPanelSize{520, 320};
  static constexpr std::string_view kPanelImage = "res/common/dialog_bg.png";
  static constexpr std::uint8_t kBackdropOpacity = 150;

  static std::shared_ptr<VXConfirmDialog> createWithParams(ConfirmDialogParams params);

  // The panel callers add their own body to.
  engine::Node* getContainer() const { return _panel.get(); }
  // The backdrop; setClickable(false) keeps a tap outside the panel from closing the dialog.
  VXDialog* getContainerLayer() const { return _backdrop.get(); }
  VXPushButton* getRightButton() const { return _right.get(); }
  VXPushButton* getLeftButton() const { return _left.get(); }
  void setCallbackRight(std::function<void()> fn) { _params.rightCallback = std::move(fn); }
  void setCallbackLeft(std::function<void()> fn) { _params.leftCallback = std::move(fn); }

  struct HideOptions {
    bool music = false;  // play the close sound
  };
  // Closes the dialog: it disappears and takes no more touches; the hide callback runs.
  void hide(HideOptions options);
  void hide() { hide(HideOptions{}); }
  void setHideCallback(std::function<void()> fn) { _hideCallback = std::move(fn); }
  bool isShown() const { return isVisible(); }
  // The back key cancels as the left button does; without a left button it closes the dialog
  // as a tap on the backdrop does (no choice, the close callback).
  bool onBackKey() override;

 private:
  VXConfirmDialog() = default;
  void init();
  void choose(const std::function<void()>& callback);
  // Leaves it without a choice.
  void close();

  ConfirmDialogParams _params;
  std::shared_ptr<VXDialog> _backdrop;
  std::shared_ptr<engine::Node> _panel;
  std::shared_ptr<VXPushButton> _left, _right;
  std::function<void()> _hideCallback;
};

// EditBox: a single-line text field with a placeholder and a maximum length, typed into from
// the keyboard in a window and set directly in tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ClippingRectangleNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

// EditBox: a single-line text field. It shows its text, or its placeholder while empty, and
// keeps at most its maximum number of characters. A tap on it takes the keyboard focus (in a
// window the keyboard then types into it); a tap elsewhere gives it up. Tests set its text.
// A text wider than the box is clipped to it, its end in view.
class EditBox : public Node {
 public:
  enum class InputFlag { NORMAL, PASSWORD };
  static constexpr float kPadding = 6;

  // `background` may be null (no frame drawn).
  static std::shared_ptr<EditBox> create(Size size,
                                         std::shared_ptr<Scale9Sprite> background = nullptr);
  ~EditBox() override;

  // Longer texts are cut to the maximum length (whole characters).
  void setText(std::string_view text);
  const std::string& getText() const { return _text; }
  void setPlaceHolder(std::string_view text);
  const std::string& getPlaceHolder() const { return _placeholder; }
  // Characters, not bytes; 0 or less = no limit.
  void setMaxLength(int chars);
  int getMaxLength() const { return _maxLength; }
  void setFontSize(float size);
  void setFontColor(Color4B c);
  void setPlaceholderFontColor(Color4B c);
  void setInputFlag(InputFlag f);

  // Typing: appends what fits within the maximum length; removes the last character.
  void insertText(std::string_view text);
  void deleteBackward();
  // Ends editing, as the return key does.
  void returnKey();

  void setEditingDidBegin(std::function<void(EditBox&)> fn) { _onBegin = std::move(fn); }
  void setEditingDidEnd(std::function<void(EditBox&)> fn) { _onEnd = std::move(fn); }
  void setTextChanged(std::function<void(EditBox&, const std::string&)> fn) {
    _onChanged = std::move(fn);
  }
  void setReturnCallback(std::function<void(EditBox&)> fn) { _onReturn = std::move(fn); }

  void attachWithIME();
  void detachWithIME();
  bool isFocused() const { return focused() == this; }
  // The edit box the keyboard types into, or null.
  static EditBox* focused();

  Label* getLabel() const { return _label.get(); }

 private:
  EditBox() = default;
  void refresh();

  std::shared_ptr<Scale9Sprite> _background;
  std::shared_ptr<ClippingRectangleNode> _clip;  // the text stays inside the box
  std::shared_ptr<Label> _label;
  std::shared_ptr<EventListenerTouchOneByOne> _listener;
  std::string _text;
  std::string _placeholder;
  int _maxLength = 0;
  Color4B _fontColor{255, 255, 255, 255};
  Color4B _placeholderColor{160, 160, 160, 255};
  InputFlag _flag = InputFlag::NORMAL;
  std::function<void(EditBox&)> _onBegin, _onEnd, _onReturn;
  std::function<void(EditBox&, const std::string&)> _onChanged;
};

}  // namespace engine

/*
 * Holds a line of text and shows it through a label inside a clipping node. Typing, deleting and a
 * change of the length limit go through setText, which cuts the text, refreshes the label and then
 * tells the change callback. Focus is one process-wide weak reference, which touches move by way
 * of attachWithIME and detachWithIME.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
std::weak_ptr<Node> gFocused;
}

EditBox* EditBox::focused() {
  // The cast holds because attachWithIME, the one place that stores a node here, stores an
  // EditBox. A destroyed box reads as null.
  return static_cast<EditBox*>(gFocused.lock().get());
}

std::shared_ptr<EditBox> EditBox::create(Size size, std::shared_ptr<Scale9Sprite> background) {
  auto e = std::shared_ptr<EditBox>(new EditBox());
  e->setContentSize(size);
  if (background) {
    background->setContentSize(size);
    background->setAnchorPoint({0, 0});
    e->addChild(background, -1);
    e->_background = std::move(background);
  }
  e->_clip = ClippingRectangleNode::create(
      {{0, 0}, {std::max(0.f, size.width - 2 * kPadding), size.height}});
  e->_clip->setPosition(kPadding, 0);
  e->addChild(e->_clip);
  e->_label = Label::createWithSystemFont("", "", Label::kDefaultFontSize);
  e->_label->setAnchorPoint({0, 0.5f});
  e->_clip->addChild(e->_label);
  // The callbacks capture a raw pointer because the box owns the listener; a shared pointer would
  // make a cycle and keep both alive.
  auto* raw = e.get();
  e->_listener = EventListenerTouchOneByOne::create();
  e->_listener->onTouchBegan = [raw](Touch& t) {
    Rect box{{0, 0}, raw->getContentSize()};
    bool inside = raw->isVisibleInTree() && box.containsPoint(raw->convertToNodeSpace(t.location));
    if (!inside) {
      if (raw->isFocused()) raw->detachWithIME();
      return false;
    }
    return true;
  };
  e->_listener->onTouchEnded = [raw](Touch& t) {
    Rect box{{0, 0}, raw->getContentSize()};
    if (box.containsPoint(raw->convertToNodeSpace(t.location))) raw->attachWithIME();
  };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(e->_listener,
                                                                                       raw);
  e->refresh();
  return e;
}

EditBox::~EditBox() = default;

void EditBox::refresh() {
  bool empty = _text.empty();
  std::string shown = _text;
  if (_flag == InputFlag::PASSWORD) shown.assign(utf8::length(_text), '*');
  _label->setString(empty ? _placeholder : shown);
  _label->setTextColor(empty ? _placeholderColor : _fontColor);
  float room = _clip->getClippingRegion().size.width;
  // Shifts a text that is too wide to the left so that its end shows: 250 wide in a room of 188
  // gives x = -62.
  float over = std::max(0.f, _label->getContentSize().width - room);
  _label->setPosition(-over, getContentSize().height / 2);
}

void EditBox::setText(std::string_view text) {
  std::string cut(text);
  if (_maxLength > 0 && utf8::length(cut) > static_cast<std::size_t>(_maxLength)) {
    cut = utf8::prefix(cut, _maxLength);
  }
  // An unchanged text returns before the callback, so typing at the length limit reports nothing.
  if (cut == _text) return;
  _text = std::move(cut);
  refresh();
  if (_onChanged) _onChanged(*this, _text);
}

void EditBox::setPlaceHolder(std::string_view text) {
  _placeholder = std::string(text);
  refresh();
}

void EditBox::setMaxLength(int chars) {
  _maxLength = chars;
  setText(_text);
}

void EditBox::setFontSize(float size) {
  _label->setFontSize(size);
  refresh();
}

void EditBox::setFontColor(Color4B c) {
  _fontColor = c;
  refresh();
}

void EditBox::setPlaceholderFontColor(Color4B c) {
  _placeholderColor = c;
  refresh();
}

void EditBox::setInputFlag(InputFlag f) {
  _flag = f;
  refresh();
}

void EditBox::insertText(std::string_view text) {
  std::string typed;
  for (char c : text) {
    if (c != '\n' && c != '\r') typed.push_back(c);  // a single line
  }
  setText(_text + typed);
}

void EditBox::deleteBackward() {
  // Decoded first so that a whole code point goes, not one byte of it.
  auto cps = utf8::decode(_text);
  if (cps.empty()) return;
  cps.pop_back();
  setText(utf8::encode(cps));
}

void EditBox::returnKey() {
  if (_onReturn) _onReturn(*this);
  detachWithIME();
}

void EditBox::attachWithIME() {
  if (isFocused()) return;
  // The other box's end callback runs before this one's begin callback.
  if (auto* other = focused()) other->detachWithIME();
  gFocused = weak_from_this();
  if (_onBegin) _onBegin(*this);
}

void EditBox::detachWithIME() {
  if (!isFocused()) return;
  // Cleared before the callback, so isFocused() is already false when the callback starts.
  gFocused.reset();
  if (_onEnd) _onEnd(*this);
}

}  // namespace engine

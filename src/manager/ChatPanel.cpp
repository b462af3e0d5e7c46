/*
 * Keeps one replaceable factory for chat panels, empty until setFactory is called.
 */
#include "src/manager/ChatPanel.h"

namespace {
ChatPanel::Factory& slot() {
  static ChatPanel::Factory factory;
  return factory;
}
}  // namespace

void ChatPanel::setFactory(Factory factory) {
  slot() = std::move(factory);
}

const ChatPanel::Factory& ChatPanel::factory() {
  return slot();
}

// MsgReceiver: the dispatcher of the messages the socket server pushes. Decodes each body in
// its field order with bounds-checked reads and applies it completely (player values, stores,
// events) before the next; a body shorter than its fields is dropped with a console line.
#pragma once

class ByteArray;

class MsgReceiver {
 public:
  // One message: its id and the reader positioned at the body. Unknown ids are ignored.
  static void onMsgRecive(int msgID, ByteArray& msg);
  static bool isKnown(int msgID);
};

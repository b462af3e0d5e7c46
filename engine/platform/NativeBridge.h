// NativeBridge: the way to the phone application's native side (device and channel data, the
// publisher's payment and account layer, customer service). Two kinds of call: a static method
// of a native class, and a named function of the publishing layer. The backend answers them: on
// the desktop a stand-in with no native side (DesktopNativeBackend), in tests one that records
// every call and answers as scripted (RecordingNativeBackend). Callbacks run on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonValue.h"

namespace engine {

enum class NativePlatform { Android, IPhone, IPad, Mac, Linux, Windows };

// One call of a static method of a native class.
struct NativeCall {
  std::string className;
  std::string method;
  // Android: the positional arguments; iPhone, iPad and Mac: one record of named arguments.
  json::Value args;
  std::string signature;  // the method's type signature (Android only)
  // Where the native side answers, for methods that take a callback.
  std::function<void(const json::Value& reply)> callback;
};

struct NativeResult {
  bool ok = false;
  json::Value value;  // what the method returned
  std::string error;  // why it failed
};

// One call of the publishing layer, as a backend receives it.
struct PublishCall {
  std::string function;
  json::Value args;               // named arguments
  std::function<void()> handler;  // kept by the native side for a later call (logout, exit)
};

class NativeBackend {
 public:
  virtual ~NativeBackend() = default;
  virtual NativePlatform platform() const = 0;
  virtual NativeResult callStaticMethod(const NativeCall& call) = 0;
  // What the layer returns (an image path for "getHeroAvatorImgById"), or null.
  virtual json::Value publish(const PublishCall& call) = 0;
};

// The desktop: no native class exists, so every static method fails; the publishing layer's
// account logout logs out at once (the handler kept by "sdkLogoutCallback" runs), the exit
// request hands straight back to the game's own confirmation, "gameExit" calls the exit
// handler the application gives and a payment ("sdkRecharge") the payment handler it gives,
// with the call's arguments (there is no payment provider: the purchase is taken as paid).
// Role reports and the back key have no desktop meaning and do nothing.
class DesktopNativeBackend : public NativeBackend {
 public:
  using PaymentHandler = std::function<void(const json::Value& args)>;
  explicit DesktopNativeBackend(std::function<void()> onGameExit = {},
                                PaymentHandler onPayment = {});
  NativePlatform platform() const override;
  NativeResult callStaticMethod(const NativeCall& call) override;
  json::Value publish(const PublishCall& call) override;

 private:
  std::function<void()> onGameExit_;
  PaymentHandler onPayment_;
  std::function<void()> logoutHandler_;
};

// Records every call, in order; answers static methods through `answer` (a failure when
// unset) and publishing calls through `publishAnswer` (null when unset). The handlers and
// callbacks handed over stay in the records, so a test can call them back.
class RecordingNativeBackend : public NativeBackend {
 public:
  explicit RecordingNativeBackend(NativePlatform platform) : platform_(platform) {}
  NativePlatform platform() const override { return platform_; }
  NativeResult callStaticMethod(const NativeCall& call) override;
  json::Value publish(const PublishCall& call) override;

  std::vector<NativeCall> calls;
  std::vector<PublishCall> published;
  // Both kinds of call by name, in order: "Class.method" and the publishing function's name.
  std::vector<std::string> log;
  std::function<NativeResult(const NativeCall&)> answer;
  std::function<json::Value(const PublishCall&)> publishAnswer;

 private:
  NativePlatform platform_;
};

class NativeBridge {
 public:
  // The backend in use; the desktop stand-in until one is set.
  static NativeBackend& backend();
  static void setBackend(std::unique_ptr<NativeBackend> backend);
  // Back to the desktop stand-in.
  static void reset();
};

}  // namespace engine

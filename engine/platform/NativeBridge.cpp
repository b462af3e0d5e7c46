/*
 * Routes calls meant for a phone's native side to one process-wide backend. NativeBridge hands out
 * the backend in its slot and builds the desktop one when the slot is empty. The desktop backend
 * fails static calls and turns certain publishing names into calls of stored handlers; the
 * recording one notes a call first and then answers it from its script.
 */
#include "engine/platform/NativeBridge.h"

#include <utility>

namespace engine {

namespace {

std::unique_ptr<NativeBackend>& slot() {
  static std::unique_ptr<NativeBackend> backend;
  return backend;
}

}  // namespace

DesktopNativeBackend::DesktopNativeBackend(std::function<void()> onGameExit,
                                           PaymentHandler onPayment)
    : onGameExit_(std::move(onGameExit)), onPayment_(std::move(onPayment)) {}

NativePlatform DesktopNativeBackend::platform() const {
#ifdef _WIN32
  return NativePlatform::Windows;
#else
  return NativePlatform::Linux;
#endif
}

NativeResult DesktopNativeBackend::callStaticMethod(const NativeCall& call) {
  return {.ok = false, .error = "no native class " + call.className + " on the desktop"};
}

json::Value DesktopNativeBackend::publish(const PublishCall& call) {
  if (call.function == "sdkLogoutCallback") {
    // An empty handler clears the one kept before. The logout branch runs a copy, so a handler
    // that registers another while running does not destroy itself.
    logoutHandler_ = call.handler;
  } else if (call.function == "sdkLogout") {
    // The desktop account has nothing to close: the logout is done at once.
    if (auto handler = logoutHandler_) handler();
  } else if (call.function == "toExitGame") {
    if (call.handler) call.handler();
  } else if (call.function == "gameExit") {
    if (onGameExit_) onGameExit_();
  } else if (call.function == "sdkRecharge") {
    if (onPayment_) onPayment_(call.args);
  }
  return nullptr;
}

NativeResult RecordingNativeBackend::callStaticMethod(const NativeCall& call) {
  // Recorded before `answer` runs, so a call that the script makes in turn comes later in the
  // records.
  calls.push_back(call);
  log.push_back(call.className + "." + call.method);
  if (answer) return answer(call);
  return {.ok = false, .error = "not scripted"};
}

json::Value RecordingNativeBackend::publish(const PublishCall& call) {
  published.push_back(call);
  log.push_back(call.function);
  return publishAnswer ? publishAnswer(call) : json::Value(nullptr);
}

NativeBackend& NativeBridge::backend() {
  auto& s = slot();
  if (!s) s = std::make_unique<DesktopNativeBackend>();
  return *s;
}

void NativeBridge::setBackend(std::unique_ptr<NativeBackend> backend) {
  // Destroys the former backend, so references taken from backend() before this must not be used
  // afterwards.
  slot() = std::move(backend);
}

void NativeBridge::reset() {
  slot().reset();
}

}  // namespace engine

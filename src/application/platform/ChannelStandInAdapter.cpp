/*
 * Answers each channel operation by recording its name and writing a trace line, without
 * contacting an SDK. All operations go through report(), and login and payment then call
 * tellPlayer() as well. Initialisation continues straight into the caller's ready function.
 */
#include "application/platform/ChannelStandInAdapter.h"

#include <cstdio>
#include <memory>

#include "application/event/GameSignals.h"
#include "application/vo/object/PromptObject.h"

namespace dorvane {

ChannelStandInAdapter::ChannelStandInAdapter(int code, std::string channel, std::string adapterClass)
    : code_(code), channel_(std::move(channel)), adapterClass_(std::move(adapterClass)) {}

std::string ChannelStandInAdapter::notAvailableText() const { return channel_ + "渠道的服务在此版本中暂不可用。"; }

// The name is kept in asked_ as well as traced, so the list holds repeated requests in call order
// and grows with each one.
void ChannelStandInAdapter::report(const std::string& operation) {
  asked_.push_back(operation);
  // Arguments are left out: payment texts and account fields never reach the trace output.
  std::fprintf(stderr, "[channel] %s (%s, code %d) is not available in this build: %s\n", adapterClass_.c_str(),
               channel_.c_str(), code_, operation.c_str());
}

void ChannelStandInAdapter::tellPlayer() {
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = notAvailableText();
  GameSignals::promptSignal.dispatch(prompt);
}

void ChannelStandInAdapter::doSdkInit(std::function<void()> ready) {
  report("doSdkInit");
  // Runs before doSdkInit returns, so the caller must be prepared for ready at once; an empty
  // function is skipped.
  if (ready) ready();
}

void ChannelStandInAdapter::doSdkLogin() {
  report("doSdkLogin");
  tellPlayer();
}

void ChannelStandInAdapter::doSdkReLogin() { report("doSdkReLogin"); }

void ChannelStandInAdapter::doSdkLogout() { report("doSdkLogout"); }

void ChannelStandInAdapter::doSdkExit() { report("doSdkExit"); }

void ChannelStandInAdapter::doSdkPay(const nlohmann::json&) {
  report("doSdkPay");
  tellPlayer();
}

void ChannelStandInAdapter::submitExtendData(long long, const std::string&, int, int, const std::string&) {
  report("submitExtendData");
}

void ChannelStandInAdapter::showFloatButton() { report("showFloatButton"); }

void ChannelStandInAdapter::hideFloatButton() { report("hideFloatButton"); }

void ChannelStandInAdapter::doSdkResumeOrRause(bool active) {
  // The flag becomes part of the recorded name, so asked_ tells coming to the front from going to
  // the background.
  report(active ? "doSdkResumeOrRause(true)" : "doSdkResumeOrRause(false)");
}

void ChannelStandInAdapter::doSdkDKReleaseResourceFunction() { report("doSdkDKReleaseResourceFunction"); }

}  // namespace dorvane

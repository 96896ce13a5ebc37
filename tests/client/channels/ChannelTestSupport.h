#pragma once
// What the channel adapter tests share: an extension that answers each call with the status
// events and the return value a test gives it, and a fixture that builds a channel code's
// adapter over it against the in-process test server.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/RegisterClass.h"
#include "application/platform/ChannelSettings.h"
#include "application/platform/ChannelTable.h"
#include "application/register/FeatureClasses.h"
#include "engine/native/ExtensionContext.h"
#include "engine/native/NativeBridge.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane::testing {

class AnsweringExtension : public engine::NativeExtension {
 public:
  using Status = std::pair<std::string, std::string>;

  // `function` answers with these status events, in order (none: it answers nothing).
  void answer(const std::string& function, std::vector<Status> status) { answers_[function] = std::move(status); }
  void answer(const std::string& function, const std::string& code, const std::string& level) {
    answer(function, {{code, level}});
  }
  // `function` returns this value (true when not set).
  void returns(const std::string& function, nlohmann::json value) { returns_[function] = std::move(value); }
  // A status event of the extension's own, as the native side sends it unasked.
  void report(const std::string& code, const std::string& level) {
    if (context_) context_->sendStatus(code, level);
  }

  nlohmann::json handleCall(engine::ExtensionContext& context, const std::string& function,
                            const std::vector<nlohmann::json>&) override {
    context_ = &context;
    if (auto it = answers_.find(function); it != answers_.end())
      for (const Status& s : it->second) context.sendStatus(s.first, s.second);
    auto value = returns_.find(function);
    return value != returns_.end() ? value->second : nlohmann::json(true);
  }

  // The calls made, as (function, arguments), in order.
  std::vector<std::pair<std::string, std::vector<nlohmann::json>>> made() const {
    std::vector<std::pair<std::string, std::vector<nlohmann::json>>> out;
    for (const auto& c : calls()) out.emplace_back(c.function, c.args);
    return out;
  }
  std::vector<std::string> functions() const {
    std::vector<std::string> out;
    for (const auto& c : calls()) out.push_back(c.function);
    return out;
  }
  const CallRecord& last() const { return calls().back(); }

 private:
  std::map<std::string, std::vector<Status>> answers_;
  std::map<std::string, nlohmann::json> returns_;
  engine::ExtensionContext* context_ = nullptr;
};

// The adapter of one channel code over an AnsweringExtension registered for its extension id.
class ChannelAdapterTest : public AccountTest {
 protected:
  ChannelAdapterTest(int code, std::string extensionId) : code_(code), extensionId_(std::move(extensionId)) {}

  void SetUp() override {
    AccountTest::SetUp();
    GameConfig::getInstance().loginType = code_;
    ChannelSettings::getInstance().use(nlohmann::json::object());
    engine::NativeBridge::getInstance().reset();
    engine::NativeBridge::getInstance().registerExtension(extensionId_, extension);
    ChannelTable::getInstance().reset();
    registerChannelsClasses(RegisterClass::getInstance());
  }
  void TearDown() override {
    ChannelTable::getInstance().reset();
    engine::NativeBridge::getInstance().reset();
    ChannelSettings::getInstance().reload();
    GameConfig::getInstance().loginType = 0;
    AccountTest::TearDown();
  }

  ChannelAdapter* adapter() { return ChannelTable::getInstance().adapter(code_); }
  // The login callback a screen puts in the slot, recording what it hears.
  void listen() {
    adapter()->setLoginFunc([this](bool ok) { heard.push_back(ok); });
  }
  // Lets the extension's answers arrive and the requests they start end.
  void settle() {
    driver.runFrames(3);
    ASSERT_TRUE(runUntilIdle());
  }
  // The body of the last verification the server received, without its key.
  nlohmann::json verified(const std::string& interfaceName) const {
    nlohmann::json body = lastBody(interfaceName);
    if (body.is_object()) body.erase("key");
    return body;
  }

  std::shared_ptr<AnsweringExtension> extension = std::make_shared<AnsweringExtension>();
  std::vector<bool> heard;

 private:
  int code_;
  std::string extensionId_;
};

}  // namespace dorvane::testing

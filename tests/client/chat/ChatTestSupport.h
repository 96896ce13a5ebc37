#pragma once
// What the chat suites share: the engine clock run frame by frame without a window, socket polling
// with a cap in real time (for loopback I/O, the clock standing still), a clean chat proxy, front
// and model, and a second chat client that speaks the wire format on its own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/ChatProxy.h"
#include "application/model/RechangeProxy.h"
#include "application/model/ServerProxy.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "engine/testing/RealTimeScale.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/time/TimerManager.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "system/utils/tools/LocalDate.h"
#include "tests/tools/testserver/ChatWire.h"

namespace dorvane::testing {

using namespace std::chrono_literals;

// The engine clock on a fixed step, driven here: a frame steps the clock, polls the sockets and
// runs the timers, as the main loop does.
class ChatClock {
 public:
  explicit ChatClock(double step = 1.0 / 60.0) {
    engine::Time::getInstance().setClock(std::make_unique<engine::FixedStepClock>(step));
    // Timers started before the first frame count from the new clock's start, not from where an
    // earlier clock left the timer manager.
    engine::TimerManager::getInstance().advance(now());
  }
  double now() const { return engine::Time::getInstance().now(); }
  void frame() {
    auto& time = engine::Time::getInstance();
    time.beginFrame();
    time.pollSignal.dispatch(time.now());
    engine::TimerManager::getInstance().advance(time.now());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Polls the sockets, the clock standing still, until the condition holds or `cap` of real time
  // has passed: a backstop against a hang, generous because a loaded machine may need seconds for
  // a loopback exchange.
  bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds cap = 10000ms) const {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(cap * engine::realTimeScale());
    auto& time = engine::Time::getInstance();
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return condition();
      time.pollSignal.dispatch(time.now());
      std::this_thread::yield();
    }
    return true;
  }
};

// The prompts shown while it lives.
struct PromptRecorder {
  std::vector<std::string> texts;
  engine::Connection c =
      GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) { texts.push_back(p->content); });
};

// A logged-out model, a chat proxy and front with nothing open, fresh update hooks and empty
// stand-ins. The proxy is made first, so that it hears the logout.
inline void resetChat() {
  ChatProxy& chat = ChatProxy::getInstance();
  AppModelList::getInstance().cdataModel().bowOut();
  chat.changeFun = nullptr;
  chat.setType(0);
  auto& config = GameConfig::getInstance();
  config.tid.clear();
  config.areaid = 0;
  config.initActivity = nlohmann::json::object();
  ServerProxy::getInstance().clear();
  UpdateController::getInstance().resetOwners();
  RechangeProxy::getInstance().clearResults();
  while (!ActivityManager::getInstance().queue().empty()) ActivityManager::getInstance().delText();
}

// The chosen server area 8001 with its chat endpoint, and the player record, as the login and the
// server choice leave them.
inline void chooseServer(const std::string& chatHost, int chatPort, int uId = 80011, const std::string& uName = "试剑客") {
  ServerProxy::getInstance().setServerList(nlohmann::json::array(
      {{{"sId", 8001}, {"sName", "青龙镖局"}, {"sIP", "http://127.0.0.1:18080/dorvane/"},
        {"sHost", chatHost + ";" + std::to_string(chatPort)}, {"order", 1}, {"stat", 0}}}));
  GameConfig::getInstance().areaid = 8001;
  auto& user = *AppModelList::getInstance().cdataModel().userObject;
  user.uId = uId;
  user.uName = uName;
  user.icon = 90000003;
  user.setRank(2);
}

// The device's date as the chat login line writes it.
inline std::string todayLine() {
  using namespace std::chrono;
  const LocalDate date(static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()));
  return std::string(ChatProxy::kSystemPrefix) + std::to_string(date.fullYear()) + "年" + std::to_string(date.month()) +
         "月" + std::to_string(date.date()) + "日";
}

inline std::vector<std::string> messagesOf(const ChatProxy::ChatList& list) {
  std::vector<std::string> out;
  for (const auto& line : list) out.push_back(line->message);
  return out;
}

// Another player's chat client: a blocking loopback socket with its own byte writer, so a fault in
// the client's codec cannot hide behind the same fault here.
class SecondClient {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit SecondClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~SecondClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  SecondClient(const SecondClient&) = delete;
  SecondClient& operator=(const SecondClient&) = delete;

  bool connected() const { return connected_; }
  void login(int userID) {
    Bytes f;
    putInt(f, userID);
    putInt(f, 1);
    send(frame(30979, f));
  }
  void say(int userID, const std::string& name, const std::string& message, int vip = 0) {
    Bytes f;
    putInt(f, userID);
    putText(f, name);
    putInt(f, 0);
    putText(f, "");
    putInt(f, 2);
    putInt(f, vip);
    putInt(f, 90000004);
    putText(f, message);
    send(frame(30977, f));
  }

 private:
  // The fields and frame head written out by hand, as the test server's tests write them.
  static void putInt(Bytes& b, std::int32_t v) { testserver::test::putInt(b, v); }
  static void putText(Bytes& b, const std::string& s) { testserver::test::putText(b, s); }
  static Bytes frame(std::uint16_t id, const Bytes& fields) { return testserver::test::frameOf(id, fields); }
  void send(const Bytes& b) const { [[maybe_unused]] auto n = ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL); }

  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace dorvane::testing

#pragma once
// The chat socket's only user. When a reply carries the login token it connects the socket to the
// chat endpoint of the chosen server, logs in at every (re)connection, keeps the lines that arrive
// for the chat screen (all lines, world lines, private lines; the newest 500 of each), lets the
// player send at most one line per 5000 ms on the engine clock, adds system lines of its own (the
// date at each login, a lost connection, a refused send) and carries out the server notices:
//   8001 (command id 1)  the main hall's banner text
//   8002                 new mail: the mail mark, and chatPromptSignal for the hall
//   8003, 8004           chatPromptSignal (8003 marks the gift button)
//   8005                 the recharge result, applied to the model through RechangeProxy
//
// Every text from outside is escaped before it becomes HTML: the chat screen shows a line's
// message as HTML, so world lines are formed here (channel tag, a link on the sender, links on
// bracketed hero and equipment names) from escaped parts, other lines are escaped whole, and a
// banner keeps only plain formatting tags. Link targets are built here only.
//
// Logout forgets it all: the lines, the flags, the send lock, and the socket (closed, its retries
// cancelled and its queue emptied).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signal/Connection.h"
#include "engine/time/Timer.h"
#include "halvoret/common/vo/ChatNotify.h"
#include "halvoret/common/vo/CommandNotify.h"

namespace dorvane {

class NetEvent;

class ChatProxy {
 public:
  using ChatPtr = std::shared_ptr<ChatNotify>;
  using ChatList = std::vector<ChatPtr>;
  using ChangeFun = std::function<void(const ChatList&)>;

  static constexpr double kSendLockMs = 5000;
  static constexpr std::size_t kMaxLines = 500;
  static constexpr int kSystemChat = 1;
  static constexpr int kWorldChat = 2;
  static constexpr int kPrivateChat = 3;
  static constexpr const char* kSystemName = "系统";
  static constexpr const char* kSystemPrefix = "系统：";
  static constexpr const char* kTooFastText = "您操作太频繁，请稍后再发送信息！";
  static constexpr const char* kLostText = "服务器连接失败，正在重新连接服务器!";
  // A line typed while the chat is down: it waits in the send queue for the next connection.
  static constexpr const char* kQueuedText = "消息尚未发出，将在重新连接服务器后发送。";
  // A line typed while there is no chat connection at all: it is not sent.
  static constexpr const char* kNotSentText = "未连接聊天服务器，消息未发送。";
  static constexpr const char* kRechargeFailUc = "充值失败，请与平台客服核对。给您带来的不便，敬请原谅！";
  static constexpr const char* kRechargeFailHead = "充值失败，请加《Dorvane》QQ群";
  static constexpr const char* kRechargeFailTail = "，跟游戏客服核对。给您带来的不便，敬请原谅！";
  // The channel whose recharge failures are checked with the platform (UC).
  static constexpr int kUcLoginType = 11;

  static ChatProxy& getInstance();
  ChatProxy(const ChatProxy&) = delete;
  ChatProxy& operator=(const ChatProxy&) = delete;

  // Points the reply update's chat hooks (open, logged-in test, send) at this proxy.
  void connectUpdateHooks();

  // Empties the lists and connects to the chat endpoint of the chosen server (GameConfig::areaid);
  // no connection when that server is not listed or its endpoint is unusable.
  void openChat();
  // One line: refused with a system line within 5000 ms of the last accepted one. The line shows
  // only when the server sends it back; while the chat is down a system line says it waits.
  void sendMsg(const std::string& msg, int type, int forUserId = 0, const std::string& forUserName = "");

  // The tab the chat screen shows (0 all, 1 world, 2 private); setting it hands that list to
  // changeFun.
  int type() const { return type_; }
  void setType(int type);
  // Set by the chat screen while it is open; called with the shown list after every change.
  ChangeFun changeFun;

  const ChatList& chatList() const { return chatList_; }
  const ChatList& worldList() const { return chat1_; }
  const ChatList& privateList() const { return chat2_; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }
  bool sendLocked() const { return isSend_; }

  // The chat login has been sent on the current connection.
  bool isOk = false;
  // A sweep met a bandit; the main hall shows its bandit entry while it is set.
  bool isBandit = false;
  // The support group named in the recharge-failure prompt (builds other than UC).
  std::string supportGroup = "284635170";

  // --- HTML forms of outside text
  static std::string escapeHtml(std::string_view text);
  // The world line as the chat list shows it: the tag "[世界]", the sender as a link, then the
  // message with its bracketed hero and equipment names as links.
  static std::string formWorldText(const ChatNotify& line);
  // The text, escaped, with each "[name]" that names a hero or a piece of equipment as a link.
  static std::string linkNames(std::string_view text);
  // Banner HTML from the server, keeping only font, b, u, i, p, span and br (font with its colour,
  // face and size); anything else shows as text.
  static std::string bannerHtml(std::string_view html);

 private:
  ChatProxy();

  void listenToFront();
  void onConnected(bool byRetry);
  void onReceive(const NetEvent& e);
  void chatLogin();
  void addLine(ChatPtr line);
  void addSystemLine(const std::string& text);
  void runCommand(const CommandNotify& notice);
  void applyRecharge(const std::string& content);
  void showRechargeFailure() const;
  void logOut();
  void notifyChange();
  const ChatList& shownList() const;

  ChatList chatList_;
  ChatList chat1_;
  ChatList chat2_;
  int type_ = 0;
  std::string host_;
  int port_ = 0;
  bool isSend_ = false;
  engine::Timer sendTimer_{kSendLockMs, 1};
  engine::Connection sendTimerConn_;
  engine::Connection receiveConn_;
  engine::Connection connectConn_;
  engine::Connection reconnectConn_;
  engine::Connection disconnectConn_;
  engine::Connection bowOutConn_;
};

}  // namespace dorvane

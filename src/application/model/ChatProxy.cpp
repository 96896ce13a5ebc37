/*
 * Carries chat from the socket to the screen and back. Net events reach onReceive, which passes
 * chat lines to addLine, where the message is turned into HTML and stored, and passes notices to
 * runCommand. The three lists share the line objects, and a stored line or a new tab ends in
 * notifyChange, which hands the shown list to the screen. openChat must run before lines can
 * arrive, and logOut undoes it when the model's bow-out signal fires.
 */
#include "system/utils/tools/StringTools.h"
#include "application/model/ChatProxy.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CardProxy.h"
#include "application/model/EmailProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/RechangeProxy.h"
#include "application/model/ServerProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/TextList.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "engine/data/Json.h"
#include "halvoret/common/net/NetEvent.h"
#include "halvoret/common/net/PackageProcesser.h"
#include "halvoret/common/vo/ChatRequest.h"
#include "halvoret/common/vo/LoginRequest.h"
#include "system/utils/tools/LocalDate.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

constexpr int kBannerNotice = 8001;
constexpr int kMailNotice = 8002;
constexpr int kGiftNotice = 8003;
constexpr int kOtherNotice = 8004;
constexpr int kRechargeNotice = 8005;

// A link target carries the name after ";": characters that would end the attribute, start an
// entity or split the fields are percent-encoded.
std::string hrefText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The percent sign is encoded too, so a literal "%3B" becomes "%253B" and decodes back to
    // itself. Bytes from 0x80 up pass unchanged, which keeps UTF-8 names whole.
    if (c < 0x20 || c == '%' || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' || c == ';') {
      out += '%';
      // High four bits first, then the low four: ';' is 0x3B and gives "%3B".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// The cast avoids the decimals std::to_string prints for a double: 12.0 gives "12", not
// "12.000000".
std::string idText(double id) { return std::to_string(static_cast<long long>(id)); }

// Neither argument is escaped here; callers pass a target built with hrefText and shown text that
// is already HTML.
std::string link(const std::string& target, const std::string& shown) {
  return "<a href=\"" + target + "\">" + shown + "</a>";
}

// Expects i at the '&' and sets end, one past the ';', only on success. This tests the shape, not
// whether the name exists: one to nine characters, either letters or '#' with digits. For "&#x41;"
// at 0 the ';' is at 5, the body is "#x41" and end becomes 6.
bool isEntityAt(std::string_view s, std::size_t i, std::size_t& end) {
  const std::size_t semi = s.find(';', i);
  if (semi == std::string_view::npos || semi - i > 10 || semi == i + 1) return false;
  std::string_view body = s.substr(i + 1, semi - i - 1);
  bool ok = true;
  if (body[0] == '#') {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    std::string_view digits = body.substr(hex ? 2 : 1);
    ok = !digits.empty();
    for (char c : digits) {
      const auto u = static_cast<unsigned char>(c);
      ok = ok && (hex ? std::isxdigit(u) : std::isdigit(u));
    }
  } else {
    for (char c : body) ok = ok && std::isalpha(static_cast<unsigned char>(c));
  }
  if (ok) end = semi + 1;
  return ok;
}

// name="value", name='value' or name=value pairs of a tag body.
std::optional<std::string> attribute(std::string_view body, std::string_view wanted) {
  // Names are lowered before the comparison, so wanted must be lower case; the first match wins.
  // Each round either consumes at least one letter of a name or reaches the end, so the loop
  // cannot stall.
  std::size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && !std::isalpha(static_cast<unsigned char>(body[i]))) ++i;
    std::size_t start = i;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-')) ++i;
    std::string name(body.substr(start, i - start));
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (i < body.size() && body[i] == ' ') ++i;
    // A name without a value is passed over, and the scan goes on from where it stopped.
    if (i >= body.size() || body[i] != '=') continue;
    ++i;
    while (i < body.size() && body[i] == ' ') ++i;
    std::string value;
    if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
      const char quote = body[i++];
      const std::size_t close = body.find(quote, i);
      // An unclosed quote takes the rest of the body. Then i ends one past the size, which the
      // loop conditions tolerate.
      const std::size_t stop = close == std::string_view::npos ? body.size() : close;
      value = std::string(body.substr(i, stop - i));
      i = stop + 1;
    } else {
      // Only a space ends an unquoted value, so "size=30/" yields "30/", which bannerTag's digit
      // test then turns down.
      const std::size_t stop = std::min(body.find(' ', i), body.size());
      value = std::string(body.substr(i, stop - i));
      i = stop;
    }
    if (name == wanted) return value;
  }
  return std::nullopt;
}

// True for empty text, so callers that need content check the length themselves.
template <typename Pred>
bool allOf(std::string_view s, Pred pred) {
  for (char c : s)
    if (!pred(static_cast<unsigned char>(c))) return false;
  return true;
}

bool isHex(unsigned char c) { return std::isxdigit(c) != 0; }
bool isDigit(unsigned char c) { return std::isdigit(c) != 0; }
bool isFaceChar(unsigned char c) { return std::isalnum(c) || c == ' ' || c == '_' || c == '-'; }

// The tag rebuilt from what it may keep, or nothing when it is not one the banner allows.
std::optional<std::string> bannerTag(std::string_view tag) {
  const bool closing = !tag.empty() && tag[0] == '/';
  std::string_view body = closing ? tag.substr(1) : tag;
  std::size_t n = 0;
  while (n < body.size() && std::isalpha(static_cast<unsigned char>(body[n]))) ++n;
  std::string name(body.substr(0, n));
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view rest = body.substr(n);
  // The letters must be the whole tag name: "b1" is refused here, not cut down to "b".
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '/') return std::nullopt;
  // Tested before the closing form, so "</br>" also becomes a plain break.
  if (name == "br") return std::string("<br>");
  if (name != "font" && name != "b" && name != "u" && name != "i" && name != "p" && name != "span") return std::nullopt;
  if (closing) return "</" + name + ">";
  if (name != "font") return "<" + name + ">";
  // An attribute that fails its test is dropped while the tag stays. The accepted character sets
  // hold no quote, bracket or ampersand, so the values can be put between quotes as they are.
  std::string out = "<font";
  if (auto color = attribute(rest, "color")) {
    std::string_view v = *color;
    // Both forms allow three to eight hex digits: length 4 to 9 less the '#', or 5 to 10 less the
    // "0x".
    const bool hash = v.size() >= 4 && v.size() <= 9 && v[0] == '#' && allOf(v.substr(1), isHex);
    const bool zeroX = v.size() >= 5 && v.size() <= 10 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X') &&
                       allOf(v.substr(2), isHex);
    if (hash || zeroX) out += " color=\"" + *color + "\"";
  }
  if (auto face = attribute(rest, "face"); face && !face->empty() && face->size() <= 40 && allOf(*face, isFaceChar))
    out += " face=\"" + *face + "\"";
  if (auto size = attribute(rest, "size"); size && !size->empty() && size->size() <= 3 && allOf(*size, isDigit))
    out += " size=\"" + *size + "\"";
  return out + ">";
}

// The fallback is NaN because it equals nothing, so unreadable text cannot pass a comparison with
// 1.
double numericValue(const std::string& text) { return engine::asDouble(json(text), std::nan("")); }

std::string todayText() {
  using namespace std::chrono;
  const double ms = static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  const LocalDate date(ms);
  return std::to_string(date.fullYear()) + "年" + std::to_string(date.month()) + "月" + std::to_string(date.date()) +
         "日";
}

void pushBounded(ChatProxy::ChatList& list, const ChatProxy::ChatPtr& line) {
  if (list.size() >= ChatProxy::kMaxLines) list.erase(list.begin());
  list.push_back(line);
}

}  // namespace

ChatProxy& ChatProxy::getInstance() {
  static ChatProxy instance;
  return instance;
}

ChatProxy::ChatProxy() {
  // The timer's single run ends the lock that sendMsg sets.
  sendTimerConn_ = sendTimer_.timerSignal.add([this] { isSend_ = false; });
  bowOutConn_ = AppModelList::getInstance().cdataModel().bowOutSignal.add([this] { logOut(); });
}

void ChatProxy::connectUpdateHooks() {
  UpdateOwners& owners = UpdateController::getInstance().owners();
  owners.openChat = [] { ChatProxy::getInstance().openChat(); };
  owners.chatIsOk = [] { return ChatProxy::getInstance().isOk; };
  owners.sendChatMsg = [](const std::string& text, int type) { ChatProxy::getInstance().sendMsg(text, type); };
}

// --- connection

void ChatProxy::openChat() {
  // Emptied before the endpoint is checked, so lines of the former area vanish even when no
  // connection follows.
  chatList_.clear();
  chat1_.clear();
  chat2_.clear();
  notifyChange();

  const int areaid = GameConfig::getInstance().areaid;
  ServerPtr server = ServerProxy::getInstance().getServerItem(areaid);
  const std::string endpoint = server ? server->sHost : std::string();
  // The endpoint reads "host;port": "a;9000" gives host "a" and port 9000. Without a ';' the whole
  // text is the host and the port stays 0, which the range check below refuses.
  const std::size_t semi = endpoint.find(';');
  const std::string host = endpoint.substr(0, semi);
  const int port = semi == std::string::npos ? 0 : engine::asInt(json(endpoint.substr(semi + 1)), 0);
  if (host.empty() || port < 1 || port > 65535) {
    std::fprintf(stderr, "[chat] server area %d %s; no chat connection\n", areaid,
                 server ? "has no usable chat endpoint" : "is not in the server list");
    // Whatever was open belongs to the area left behind.
    isOk = false;
    host_.clear();
    port_ = 0;
    PackageProcesser::getInstance().shutDown();
    return;
  }
  host_ = host;
  port_ = port;

  PackageProcesser& front = PackageProcesser::getInstance();
  // Message types and listeners are set up before startUp, so the first connection event already
  // finds its handler.
  front.registerMsg(ChatNotify::type());
  front.registerMsg(CommandNotify::type());
  listenToFront();
  front.startUp(host_, port_);
}

void ChatProxy::listenToFront() {
  PackageProcesser& front = PackageProcesser::getInstance();
  // logOut leaves these connections in place, so a later openChat comes here with them still live.
  // Without the connected() tests it would subscribe again, and each incoming line would be added
  // twice.
  if (!receiveConn_.connected()) {
    receiveConn_ = front.addEventListener(NetEvent::RECEIVE_MESSAGE, [this](engine::Event& e) {
      if (auto* net = dynamic_cast<NetEvent*>(&e)) onReceive(*net);
    });
  }
  if (!connectConn_.connected())
    connectConn_ = front.addEventListener(NetEvent::CONECT_SERVER, [this](engine::Event&) { onConnected(false); });
  if (!reconnectConn_.connected())
    reconnectConn_ = front.addEventListener(NetEvent::RE_CONECT_SERVER, [this](engine::Event&) { onConnected(true); });
  if (!disconnectConn_.connected())
    disconnectConn_ = front.addEventListener(NetEvent::DISCONECT, [this](engine::Event&) { addSystemLine(kLostText); });
}

void ChatProxy::onConnected(bool byRetry) {
  if (byRetry) std::fprintf(stderr, "重新连接服务器成功\n");
  chatLogin();
}

void ChatProxy::chatLogin() {
  isOk = true;
  addSystemLine(todayText());
  LoginRequest login;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Id 0 is sent when no user is loaded.
  login.userID = user ? user->uId : 0;
  login.userType = 1;
  // Inside the connection event: this goes out before the frames that waited for the connection.
  PackageProcesser::getInstance().sendObj(login);
}

void ChatProxy::onReceive(const NetEvent& e) {
  // The message's dynamic type selects the path; a message of another type is ignored.
  if (auto line = std::dynamic_pointer_cast<ChatNotify>(e.mesage)) {
    addLine(std::move(line));
  } else if (auto notice = std::dynamic_pointer_cast<CommandNotify>(e.mesage)) {
    runCommand(*notice);
  }
}

// --- lines

void ChatProxy::addSystemLine(const std::string& text) {
  // Takes plain text: addLine adds the prefix and does the escaping, so markup passed here would
  // show as text.
  auto line = std::make_shared<ChatNotify>();
  line->username = kSystemName;
  line->chatType = kSystemChat;
  line->message = text;
  addLine(std::move(line));
}

void ChatProxy::addLine(ChatPtr line) {
  // The message is rewritten in place on the object the lists share, so a line may pass through
  // here only once. A second pass would turn "&lt;" into "&amp;lt;".
  switch (line->chatType) {
    case kSystemChat:
      line->message = kSystemPrefix + escapeHtml(line->message);
      break;
    case kWorldChat:
      line->message = formWorldText(*line);
      pushBounded(chat1_, line);
      break;
    case kPrivateChat:
      line->message = escapeHtml(line->message);
      pushBounded(chat2_, line);
      break;
    // Types without a tab of their own are kept in the full list only.
    default:
      line->message = escapeHtml(line->message);
      break;
  }
  pushBounded(chatList_, line);
  notifyChange();
}

void ChatProxy::sendMsg(const std::string& msg, int type, int forUserId, const std::string& forUserName) {
  if (isSend_) {
    addSystemLine(kTooFastText);
    return;
  }
  // The lock is taken before the outcome is known, so a line that cannot be sent uses up the
  // interval as well.
  isSend_ = true;
  // The timer may have spent its single run on an earlier line; the reset lets it time this one
  // from the start.
  sendTimer_.reset();
  sendTimer_.start();

  ChatRequest line;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (user) {
    line.userID = user->uId;
    line.username = user->uName;
    line.itemId = user->icon;
    // A negative rank goes out as 0.
    line.itemType = user->rank() < 0 ? 0 : user->rank();
  }
  line.message = msg;
  line.chatType = type;
  line.forUserId = forUserId;
  line.forUserName = forUserName;
  PackageProcesser& front = PackageProcesser::getInstance();
  // Read before sendObj, so the system line below describes the connection as it was when the line
  // was handed over. No socket means not sent, a closed one means queued, and an open one adds
  // nothing because the echo will show the line.
  QLTSocket* socket = front.started() ? front.connection() : nullptr;
  const bool open = socket && socket->isOpen();
  if (!front.sendObj(line)) return;
  // The server echoes a line it took; until then the player would see nothing of it.
  if (!socket) addSystemLine(kNotSentText);
  else if (!open) addSystemLine(kQueuedText);
}

void ChatProxy::setType(int type) {
  type_ = type;
  notifyChange();
}

// Any type other than 1 or 2 shows the full list. The reference is to the live list, so it changes
// as lines arrive.
const ChatProxy::ChatList& ChatProxy::shownList() const {
  if (type_ == 1) return chat1_;
  if (type_ == 2) return chat2_;
  return chatList_;
}

void ChatProxy::notifyChange() {
  if (changeFun) changeFun(shownList());
}

// --- notices

void ChatProxy::runCommand(const CommandNotify& notice) {
  // Notice types not listed are ignored.
  switch (notice.cType) {
    case kBannerNotice:
      if (notice.commandId == 1) ActivityManager::getInstance().htmlText(bannerHtml(notice.content));
      break;
    case kMailNotice:
      // Marked here as well as by the hall, so mail that arrives while the hall is closed is not missed.
      EmailProxy::getInstance().isEmail = true;
      GameSignals::chatPromptSignal.dispatch(notice.cType);
      break;
    // Both share one signal; listeners tell them apart by the type passed along.
    case kGiftNotice:
    case kOtherNotice:
      GameSignals::chatPromptSignal.dispatch(notice.cType);
      break;
    case kRechargeNotice:
      applyRecharge(notice.content);
      break;
    default:
      break;
  }
}

void ChatProxy::applyRecharge(const std::string& content) {
  // Fields by position: 0 the id given to addRechange, 1 payLine, 2 payMoney1, 3 money1, 4
  // money1Sum, 5 rank, 6 state, 7 fundstr, 8 udate. For "3##1##60" the block holds payLine "1" and
  // payMoney1 "60", initActivity["3"] becomes 60, and the failure prompt appears because there is
  // no state.
  const std::vector<std::string> parts = TextList::split(content, "##");
  // Fields 0 and 1 are read without a check further down, so both must exist.
  if (parts.size() < 2) return;
  auto part = [&](std::size_t i) -> const std::string* { return i < parts.size() ? &parts[i] : nullptr; };

  // Values stay texts; a missing part is left out, so it cannot zero what the player holds.
  json block = json::object();
  if (auto v = part(1)) block["payLine"] = *v;
  if (auto v = part(2)) block["payMoney1"] = *v;
  json user = json::object();
  if (auto v = part(3)) user["money1"] = *v;
  if (auto v = part(4)) user["money1Sum"] = *v;
  if (auto v = part(5)) user["rank"] = *v;
  if (!user.empty()) block["user"] = std::move(user);
  if (auto v = part(6)) block["state"] = *v;
  // The fund needs both of its fields, hence nine parts; with eight it is left out.
  if (parts.size() >= 9) block["fund"] = {{"fundstr", parts[7]}, {"udate", parts[8]}};

  auto& config = GameConfig::getInstance();
  if (numericValue(parts[1]) == 1.0) {
    // Assigning by key to a JSON value that is neither an object nor null would throw, so another
    // kind is replaced first.
    if (!config.initActivity.is_object()) config.initActivity = json::object();
    config.initActivity["3"] = part(2) ? engine::asInt(json(*part(2)), 0) : 0;
  }
  RechangeProxy::getInstance().addRechange(engine::asInt(json(parts[0]), 0), block);
  // Anything but a state of 1, a missing one included, counts as failure. The block has been
  // applied by then, and the view signal follows in both cases, so listeners see the updated
  // model.
  if (!part(6) || numericValue(*part(6)) != 1.0) showRechargeFailure();
  GameSignals::rechangeViewSignal.dispatch();
}

void ChatProxy::showRechargeFailure() const {
  if (GameConfig::getInstance().loginType == kUcLoginType) {
    StaticFunctionClass::promptMsg(kRechargeFailUc);
  } else {
    StaticFunctionClass::promptMsg(std::string(kRechargeFailHead) + supportGroup + kRechargeFailTail);
  }
}

// --- logout

void ChatProxy::logOut() {
  isOk = false;
  isBandit = false;
  isSend_ = false;
  // Goes together with clearing isSend_: a run left over from before logout could otherwise lift
  // the lock of a line sent after the next login too early.
  sendTimer_.reset();
  chatList_.clear();
  chat1_.clear();
  chat2_.clear();
  host_.clear();
  port_ = 0;
  PackageProcesser::getInstance().shutDown();
}

// --- HTML forms

std::string ChatProxy::escapeHtml(std::string_view text) { return StringTools::escapeHtml(text); }

// Expects the raw message, since linkNames escapes it. The name appears in two forms: "a;b" is
// shown as it is but becomes "a%3Bb" in the target, where ';' separates the kind, the id and the
// name. Kind 0 is a sender, 1 a card and 2 a piece of equipment.
std::string ChatProxy::formWorldText(const ChatNotify& line) {
  const std::string sender = escapeHtml(line.username);
  return "<br><font color=\"#F0F0F0\" face=\"nameFont\" size=\"30\">[世界]</font>" +
         link("event:0;" + std::to_string(line.userID) + ";" + hrefText(line.username), "<u>" + sender + "</u>：") +
         linkNames(line.message);
}

std::string ChatProxy::linkNames(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('[', i);
    // Without a '[' the close position is also npos, so one test covers both a missing '[' and a
    // missing ']'; the rest is then escaped as plain text.
    const std::size_t close = open == std::string_view::npos ? open : text.find(']', open + 1);
    if (close == std::string_view::npos) {
      out += escapeHtml(text.substr(i));
      break;
    }
    out += escapeHtml(text.substr(i, open - i));
    // The name runs from the first '[' to the next ']'. In "x[y]" these are at 1 and 3, the name
    // is "y" and the scan resumes at 4; "[a[b]" gives the name "a[b".
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const std::string shown = "[<u>" + escapeHtml(name) + "</u>]";
    // Cards are tried first, so a name found in both tables links to the card.
    if (auto card = CardProxy::getInstance().isCardName(name)) {
      out += link("event:1;" + idText(card->cardId) + ";" + hrefText(card->cardName), shown);
    } else if (auto equip = EquipProxy::getInstance().isEquipName(name)) {
      out += link("event:2;" + idText(equip->equipId) + ";" + hrefText(equip->equipName), shown);
    } else {
      // An unknown name keeps its brackets and is escaped like the text around it.
      out += escapeHtml(text.substr(open, close - open + 1));
    }
    i = close + 1;
  }
  return out;
}

std::string ChatProxy::bannerHtml(std::string_view html) {
  std::string out;
  std::size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t end = html.find('>', i);
      if (end != std::string_view::npos) {
        if (auto tag = bannerTag(html.substr(i + 1, end - i - 1))) {
          out += *tag;
          i = end + 1;
          continue;
        }
      }
      // Only the '<' is consumed, so what follows is scanned again as ordinary text: "<script>"
      // comes out as "&lt;script&gt;".
      out += "&lt;";
      ++i;
    } else if (c == '>') {
      out += "&gt;";
      ++i;
    } else if (c == '&') {
      std::size_t end = 0;
      // A ready-made entity is copied whole, so "&amp;" is not escaped twice, while the bare
      // ampersand in "a & b" becomes "&amp;".
      if (isEntityAt(html, i, end)) {
        out += html.substr(i, end - i);
        i = end;
      } else {
        out += "&amp;";
        ++i;
      }
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace dorvane

/*
 * Runs a small chat server on one thread that polls a wake pipe, the listener and the clients'
 * sockets. Received bytes gather in a client's `in` until takeFrames cuts whole frames from them;
 * handleFrame logs each frame and may queue answers in the clients' `out`, which the loop then
 * sends. Calls from other threads read the logs, or queue output and wake the loop, which does the
 * sending itself. mutex_ guards the shared state and is free while the loop waits in poll;
 * changed_ rouses the wait methods. The private helpers expect mutex_ to be held, except wake,
 * which takes it itself.
 */
#include "tools/testserver/ChatSocketServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace testserver {

namespace {

constexpr std::int32_t kFlag = 0xABCD;
// Flag (4), size (4), three single bytes (3) and one 32-bit field (4) make 15; the message id
// comes after these and counts as body.
constexpr std::size_t kHeadBytes = 15;
constexpr std::string_view kCommandPrefix = "/comm:";

// --- the server's own big-endian writer and reader ---------------------------------------------

struct Writer {
    std::vector<std::uint8_t> bytes;
    // Keeps the low byte of `v`, so the wider writers need only shift: u16(0x1234) appends 0x12,
    // then 0x34.
    void u8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v) {
        u8(v >> 8);
        u8(v);
    }
    void u32(std::uint32_t v) {
        u16(v >> 16);
        u16(v);
    }
    void text(const std::string& s) {
        // A test text never nears the 16-bit limit; cut rather than write a wrong count.
        const std::size_t n = s.size() > 65535 ? 65535 : s.size();
        u16(static_cast<std::uint32_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
};

// Reads fields in sequence and remembers failure: after the first read past the end `ok` stays
// false and later reads give 0 or an empty text. A caller can thus read a whole record and test
// `ok` once at the end.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;
    bool has(std::size_t n) {
        // The subtraction cannot wrap, because `at` starts within the bytes and moves on only
        // after a successful check.
        if (bytes.size() - at < n) ok = false;
        return ok;
    }
    std::uint32_t u16() {
        if (!has(2)) return 0;
        std::uint32_t v = (std::uint32_t(bytes[at]) << 8) | bytes[at + 1];
        at += 2;
        return v;
    }
    std::int32_t i32() {
        if (!has(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
        at += 4;
        return static_cast<std::int32_t>(v);
    }
    std::string text() {
        // If the count itself is missing, u16 gives 0 and has(0) still returns false, so the text
        // comes back empty with `ok` unset.
        const std::size_t n = u16();
        if (!has(n)) return {};
        std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return s;
    }
};

// Joins the bytes as unsigned, so that a high first byte is not shifted into a sign bit. A size of
// 0x80000000 or more comes out negative, which takeFrames refuses as too small.
std::int32_t readInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}

// The field order here is the wire order and must stay the same as in readLine.
void lineFields(Writer& w, const ChatLine& line) {
    w.u32(static_cast<std::uint32_t>(line.userID));
    w.text(line.username);
    w.u32(static_cast<std::uint32_t>(line.forUserId));
    w.text(line.forUserName);
    w.u32(static_cast<std::uint32_t>(line.chatType));
    w.u32(static_cast<std::uint32_t>(line.itemType));
    w.u32(static_cast<std::uint32_t>(line.itemId));
    w.text(line.message);
}

std::optional<ChatLine> readLine(const std::vector<std::uint8_t>& body) {
    // Starts at 2 because the body still begins with the 16-bit message id.
    Reader r{body, 2};
    ChatLine line;
    line.userID = r.i32();
    line.username = r.text();
    line.forUserId = r.i32();
    line.forUserName = r.text();
    line.chatType = r.i32();
    line.itemType = r.i32();
    line.itemId = r.i32();
    line.message = r.text();
    // One missing field spoils the whole line; bytes left over after the last field are ignored.
    if (!r.ok) return std::nullopt;
    return line;
}

// "/comm:T:C:N:content" -> the notice; nothing when the numbers are not there.
std::optional<ChatNotice> commandOf(const std::string& message) {
    // Comparing from position 0 is fine for a message shorter than the prefix: it just does not
    // match.
    if (message.compare(0, kCommandPrefix.size(), kCommandPrefix) != 0) return std::nullopt;
    std::size_t at = kCommandPrefix.size();
    int numbers[3] = {0, 0, 0};
    // Takes three numbers, each up to the next colon. For "/comm:8001:1:5:hi" the first search
    // starts at 6 and finds the colon at 10, giving 8001; then come 1 and 5, and "hi" is left as
    // content.
    for (int& n : numbers) {
        const std::size_t colon = message.find(':', at);
        // An empty number, as in "/comm::1:5:hi", makes the text no command, and relay then treats
        // it as an ordinary chat line.
        if (colon == std::string::npos || colon == at) return std::nullopt;
        // stoi throws when there are no digits or the number does not fit an int; a chat text must
        // not end the server thread that way.
        try {
            n = std::stoi(message.substr(at, colon - at));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        at = colon + 1;
    }
    // The rest is taken whole, so the content may be empty or hold colons of its own.
    return ChatNotice{numbers[0], numbers[1], numbers[2], message.substr(at)};
}

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

}  // namespace

// --- frames ---------------------------------------------------------------------------------------

std::vector<std::uint8_t> ChatSocketServer::frame(std::uint16_t id, const std::vector<std::uint8_t>& fields) {
    Writer w;
    w.u32(kFlag);
    // The size leaves out the flag and itself: 7 further head bytes, 2 for the id, then the
    // fields. A login has 8 bytes of fields, so its size is 17 and the whole frame takes 25 bytes.
    w.u32(static_cast<std::uint32_t>(7 + 2 + fields.size()));
    w.u8(1);
    w.u8(1);
    w.u8(0);
    w.u32(0);
    w.u16(id);
    w.bytes.insert(w.bytes.end(), fields.begin(), fields.end());
    return w.bytes;
}

std::vector<std::uint8_t> ChatSocketServer::noticeFrame(const ChatNotice& notice) {
    Writer w;
    w.u32(static_cast<std::uint32_t>(notice.cType));
    w.u32(static_cast<std::uint32_t>(notice.commandId));
    w.u32(static_cast<std::uint32_t>(notice.commandNum));
    w.text(notice.content);
    return frame(kCommandNotify, w.bytes);
}

std::vector<std::uint8_t> ChatSocketServer::lineFrame(const ChatLine& line, std::uint16_t id) {
    Writer w;
    lineFields(w, line);
    return frame(id, w.bytes);
}

std::vector<std::uint8_t> ChatSocketServer::loginFrame(int userID, int userType) {
    Writer w;
    w.u32(static_cast<std::uint32_t>(userID));
    w.u32(static_cast<std::uint32_t>(userType));
    return frame(kLoginRequest, w.bytes);
}

// --- life -----------------------------------------------------------------------------------------

ChatSocketServer::~ChatSocketServer() { stop(); }

bool ChatSocketServer::start(int port) {
    std::lock_guard lock(mutex_);
    // A joinable thread is the mark of a running server, here as in stop and running.
    if (thread_.joinable()) {
        lastError_ = "the chat server is already running on port " + std::to_string(port_);
        return false;
    }
    if (port < 0 || port > 65535) {
        lastError_ = "port " + std::to_string(port) + " is outside 0-65535";
        return false;
    }
    // With port 0 and no earlier start this stays 0, and the system picks a free port.
    const int wanted = port != 0 ? port : lastPort_;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    int yes = 1;
    // Lets a restart bind the same port while connections of the previous run still linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(wanted));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        lastError_ = "cannot listen on 127.0.0.1:" + std::to_string(wanted) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    socklen_t len = sizeof addr;
    // Reads back the address really bound, the only way to learn the port when 0 was asked for.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int pipeFds[2];
    // Both ends are non-blocking: the loop can drain the pipe until it is empty, and wake cannot
    // hang on a full one.
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        lastError_ = std::string("pipe: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // acceptClients calls accept until it fails; on a blocking listener it would hang there with
    // the mutex held.
    setNonBlocking(fd);
    listenFd_ = fd;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    port_ = ntohs(addr.sin_port);
    // Kept apart from port_, which stop sets back to 0, so that the next start(0) finds the port
    // again.
    lastPort_ = port_;
    // Must be cleared before the thread starts, or a restarted loop would end at its first check.
    // The new thread then waits for mutex_ until start returns.
    stopping_ = false;
    lastError_.clear();
    thread_ = std::thread([this] { run(); });
    return true;
}

// Works in three steps: set the flag under the lock, wake and join without it, then clean up under
// it again. Does nothing when no thread is there; the logs are kept.
void ChatSocketServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;
    }
    wake();
    // The lock must be free here, since the loop needs it to see stopping_; joining while holding
    // it would deadlock.
    thread_.join();
    std::lock_guard lock(mutex_);
    // Only after the join, so that the loop cannot be polling descriptors that are being closed.
    closeAll();
    port_ = 0;
    changed_.notify_all();
}

void ChatSocketServer::closeAll() {
    for (auto& [fd, client] : clients_) ::close(fd);
    clients_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
    // With -1 the descriptors are not closed twice, and a later wake writes nothing.
    listenFd_ = wakeRead_ = wakeWrite_ = -1;
}

bool ChatSocketServer::running() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable();
}

int ChatSocketServer::port() const {
    std::lock_guard lock(mutex_);
    return port_;
}

std::string ChatSocketServer::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

// Makes poll return early by writing a byte to the pipe. It locks mutex_, which is not recursive,
// so callers must have released it.
void ChatSocketServer::wake() {
    std::lock_guard lock(mutex_);
    if (wakeWrite_ >= 0) {
        const char b = 1;
        // A failed write on a full pipe does no harm: the bytes already in it will wake the loop.
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &b, 1);
    }
}

// --- the loop -------------------------------------------------------------------------------------

void ChatSocketServer::run() {
    while (true) {
        std::vector<pollfd> fds;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            fds.push_back({wakeRead_, POLLIN, 0});
            fds.push_back({listenFd_, POLLIN, 0});
            for (auto& [fd, client] : clients_) {
                short events = POLLIN;
                // Room to write is asked for only with output pending; an idle socket is nearly
                // always writable and would make poll return at once, over and over.
                if (!client.out.empty()) events |= POLLOUT;
                fds.push_back({fd, events, 0});
            }
        }
        // The wait is without the lock, so other threads can queue output or ask for a stop
        // meanwhile. An interrupted poll leaves the events at 0 and the pass goes on.
        if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) return;
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        // New clients come before any closing in this pass, so a new connection cannot get the
        // number of a descriptor still to be looked up below.
        if (fds[1].revents & POLLIN) acceptClients();
        // The first two entries are the pipe and the listener; clients start at 2.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            auto it = clients_.find(fds[i].fd);
            if (it == clients_.end()) continue;
            Client& client = it->second;
            bool keep = !client.closing;
            // Hang-ups and errors go through readClient too, so data that arrived before the close
            // is still taken, and recv then tells that the client is gone.
            if (keep && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) keep = readClient(client);
            if (keep && (fds[i].revents & POLLOUT)) keep = writeClient(client);
            if (!keep) {
                ::close(client.fd);
                clients_.erase(it);
                changed_.notify_all();
            }
        }
        // Commands queued output and closings for the clients; send what the sockets take now.
        for (auto it = clients_.begin(); it != clients_.end();) {
            // A closing client is dropped without a last send, so its unsent output is lost. For
            // the others this sends what this pass queued without waiting for another poll.
            bool keep = !it->second.closing && writeClient(it->second);
            if (!keep) {
                ::close(it->first);
                it = clients_.erase(it);
                changed_.notify_all();
            } else {
                ++it;
            }
        }
    }
}

void ChatSocketServer::acceptClients() {
    while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        // Turns off Nagle's delay, so that small chat frames leave at once.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        clients_[fd].fd = fd;
        ++accepted_;
        changed_.notify_all();
    }
}

bool ChatSocketServer::readClient(Client& client) {
    std::uint8_t chunk[16384];
    while (true) {
        const ssize_t n = ::recv(client.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            client.in.insert(client.in.end(), chunk, chunk + n);
            // Taking frames after each chunk keeps `in` small: what stays behind is less than one
            // frame, itself at most kMaxFrame.
            if (!takeFrames(client)) return false;
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        // No more data for now keeps the client; another error drops it.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// Sends until `out` is empty or the socket is full; both keep the client, and a remainder waits
// for POLLOUT. False means the connection failed.
bool ChatSocketServer::writeClient(Client& client) {
    while (!client.out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which
        // would end the process.
        const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            client.out.erase(client.out.begin(), client.out.begin() + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

bool ChatSocketServer::takeFrames(Client& client) {
    std::size_t at = 0;
    while (client.in.size() - at >= kHeadBytes) {
        const std::uint8_t* head = client.in.data() + at;
        const std::int32_t flag = readInt32(head);
        // Held in 64 bits, so that adding 8 to the largest 32-bit size cannot overflow.
        const std::int64_t bodySize = readInt32(head + 4);
        // The least size, 9, is the 7 head bytes after it and the id, so the body below has at
        // least two bytes. The limit applies to the whole frame, and is checked before waiting for
        // the rest of it.
        if (flag != kFlag || bodySize < 9 || bodySize + 8 > static_cast<std::int64_t>(kMaxFrame)) return false;
        const std::size_t frameBytes = static_cast<std::size_t>(bodySize) + 8;
        // An incomplete frame stays in `in` until more bytes arrive.
        if (client.in.size() - at < frameBytes) break;
        std::vector<std::uint8_t> body(client.in.begin() + static_cast<std::ptrdiff_t>(at + kHeadBytes),
                                       client.in.begin() + static_cast<std::ptrdiff_t>(at + frameBytes));
        at += frameBytes;
        const std::uint16_t id = static_cast<std::uint16_t>((body[0] << 8) | body[1]);
        handleFrame(client, id, body);
    }
    // Whole frames are removed together after the loop, which spares moving the rest once per
    // frame.
    client.in.erase(client.in.begin(), client.in.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void ChatSocketServer::handleFrame(Client& client, std::uint16_t id, const std::vector<std::uint8_t>& body) {
    // Logged before the id is looked at, so unknown ids and frames with too few fields count as
    // well.
    frameIds_.push_back(id);
    changed_.notify_all();
    if (id == kLoginRequest) {
        Reader r{body, 2};
        // Braces evaluate their items from left to right, so userID is read before userType.
        Login login{r.i32(), r.i32()};
        if (!r.ok) return;
        client.loggedIn = true;
        client.userID = login.userID;
        logins_.push_back(login);
        changed_.notify_all();
        return;
    }
    if (id == kChatRequest) {
        auto line = readLine(body);
        if (!line) return;
        // A line is logged even from a client that has not logged in, but it is relayed only after
        // a login.
        lines_.push_back(*line);
        changed_.notify_all();
        if (client.loggedIn) relay(client, *line);
    }
}

void ChatSocketServer::relay(Client& from, const ChatLine& line) {
    // A command is tested before the chat type, so it reaches all logged-in clients, the sender
    // too, even from a private line.
    if (auto notice = commandOf(line.message)) {
        queueTo(std::nullopt, noticeFrame(*notice));
        return;
    }
    const auto bytes = lineFrame(line);
    if (line.chatType == 3) {
        for (auto& [fd, client] : clients_) {
            // One test per client, so someone writing to himself gets the line once. The sender is
            // matched by connection, the addressee by userID on any connection.
            if (client.loggedIn && (client.userID == line.forUserId || &client == &from))
                client.out.insert(client.out.end(), bytes.begin(), bytes.end());
        }
        return;
    }
    queueTo(std::nullopt, bytes);
}

// Appends to `out` and sends nothing; callers outside the loop must call wake afterwards. Without
// a userID it means all logged-in clients, and several connections with the same userID each get
// the bytes.
void ChatSocketServer::queueTo(std::optional<int> userID, const std::vector<std::uint8_t>& bytes) {
    for (auto& [fd, client] : clients_) {
        if (!client.loggedIn || (userID && client.userID != *userID)) continue;
        client.out.insert(client.out.end(), bytes.begin(), bytes.end());
    }
}

// --- commands and the log -------------------------------------------------------------------------

void ChatSocketServer::sendNotice(const ChatNotice& notice, std::optional<int> userID) {
    {
        std::lock_guard lock(mutex_);
        queueTo(userID, noticeFrame(notice));
    }
    wake();
}

void ChatSocketServer::sendLine(const ChatLine& line, std::optional<int> userID) {
    {
        std::lock_guard lock(mutex_);
        queueTo(userID, lineFrame(line));
    }
    wake();
}

void ChatSocketServer::sendRaw(const std::vector<std::uint8_t>& bytes) {
    {
        std::lock_guard lock(mutex_);
        for (auto& [fd, client] : clients_) client.out.insert(client.out.end(), bytes.begin(), bytes.end());
    }
    wake();
}

void ChatSocketServer::dropClients() {
    {
        std::lock_guard lock(mutex_);
        // Only marks the clients: the loop owns their sockets and closes them once awake.
        for (auto& [fd, client] : clients_) client.closing = true;
    }
    wake();
}

std::vector<ChatSocketServer::Login> ChatSocketServer::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

std::vector<ChatLine> ChatSocketServer::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<int> ChatSocketServer::frameIds() const {
    std::lock_guard lock(mutex_);
    return frameIds_;
}

std::size_t ChatSocketServer::clientCount() const {
    std::lock_guard lock(mutex_);
    return clients_.size();
}

std::size_t ChatSocketServer::loggedInCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [fd, client] : clients_) n += client.loggedIn ? 1 : 0;
    return n;
}

std::size_t ChatSocketServer::acceptedCount() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

// The count of accepted connections is not reset. The wait methods for logins and lines count from
// zero again after this.
void ChatSocketServer::clearLog() {
    std::lock_guard lock(mutex_);
    logins_.clear();
    lines_.clear();
    frameIds_.clear();
}

// The count is tested before waiting, so one already reached returns at once; at the cap the
// result is whatever the test says then.
bool ChatSocketServer::waitForLogins(std::size_t count, std::chrono::milliseconds cap) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, cap, [&] { return logins_.size() >= count; });
}

bool ChatSocketServer::waitForLines(std::size_t count, std::chrono::milliseconds cap) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, cap, [&] { return lines_.size() >= count; });
}

bool ChatSocketServer::waitForClients(std::size_t count, std::chrono::milliseconds cap) const {
    std::unique_lock lock(mutex_);
    // Counts connections open now, so a client that came and left in between does not help to
    // reach `count`.
    return changed_.wait_for(lock, cap, [&] { return clients_.size() >= count; });
}

}  // namespace testserver

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

// One chat line as the chat frames carry it (the chat request, and the chat notice to show).
struct ChatLine {
    int userID = 0;
    std::string username;
    int forUserId = 0;
    std::string forUserName;
    int chatType = 0;  // 1 system, 2 world, 3 private
    int itemType = 0;  // the sender's VIP level
    int itemId = 0;    // the sender's head icon
    std::string message;
};

// A server notice: cType 8001 banner (commandId 1), 8002 mail, 8003 gift, 8004, 8005 recharge.
struct ChatNotice {
    int cType = 0;
    int commandId = 0;
    int commandNum = 0;
    std::string content;
};

// The chat socket of the local test server: a TCP listener on 127.0.0.1, on a thread of its own,
// speaking the chat frame format (a 15-byte big-endian head, a 16-bit message id, the fields).
// It takes each client's login, relays chat lines between the logged-in clients (world lines to
// all, private lines to the addressee and the sender), turns lines that begin "/comm:T:C:N:" into
// notices to all, and sends notices, lines and raw bytes on a test's command. It can be stopped and
// started again on the same port, so a client's reconnects find it. A client that sends a frame
// with a wrong flag, too short to hold an id, or over 1 MiB is disconnected.
//
// Its codec is its own, written apart from the client's. Every public method may be called from
// any thread.
class ChatSocketServer {
public:
    static constexpr std::uint16_t kChatRequest = 30977;
    static constexpr std::uint16_t kChatNotify = 30978;
    static constexpr std::uint16_t kLoginRequest = 30979;
    static constexpr std::uint16_t kCommandNotify = 30980;
    static constexpr std::size_t kMaxFrame = 1u << 20;

    struct Login {
        int userID = 0;
        int userType = 0;
    };

    ChatSocketServer() = default;
    ~ChatSocketServer();
    ChatSocketServer(const ChatSocketServer&) = delete;
    ChatSocketServer& operator=(const ChatSocketServer&) = delete;

    // Port 0: the port of the previous start, so that clients find the server again; a free port
    // the first time. False, with lastError(), when the port cannot be bound.
    bool start(int port = 0);
    // Closes every client and the listener; returns when the thread has ended.
    void stop();
    bool running() const;
    int port() const;
    std::string lastError() const;

    // --- what arrived, in order, over every start
    std::vector<Login> logins() const;
    std::vector<ChatLine> lines() const;
    // The id of every frame taken, in arrival order.
    std::vector<int> frameIds() const;
    // Clients connected now, and logged in now.
    std::size_t clientCount() const;
    std::size_t loggedInCount() const;
    // Connections accepted since construction.
    std::size_t acceptedCount() const;
    void clearLog();
    // Wait at most `cap` in real time.
    bool waitForLogins(std::size_t count, std::chrono::milliseconds cap) const;
    bool waitForLines(std::size_t count, std::chrono::milliseconds cap) const;
    bool waitForClients(std::size_t count, std::chrono::milliseconds cap) const;

    // --- commands, to every logged-in client (or the one logged in as `userID`)
    void sendNotice(const ChatNotice& notice, std::optional<int> userID = std::nullopt);
    void sendLine(const ChatLine& line, std::optional<int> userID = std::nullopt);
    // To every connected client, logged in or not, exactly as given (split or broken frames).
    void sendRaw(const std::vector<std::uint8_t>& bytes);
    // Closes every client connection: the clients see the peer close.
    void dropClients();

    // --- the frames, for tests that speak the format by hand
    static std::vector<std::uint8_t> frame(std::uint16_t id, const std::vector<std::uint8_t>& fields);
    static std::vector<std::uint8_t> noticeFrame(const ChatNotice& notice);
    static std::vector<std::uint8_t> lineFrame(const ChatLine& line, std::uint16_t id = kChatNotify);
    static std::vector<std::uint8_t> loginFrame(int userID, int userType = 1);

private:
    struct Client {
        int fd = -1;
        std::vector<std::uint8_t> in;
        std::vector<std::uint8_t> out;
        bool loggedIn = false;
        int userID = 0;
        bool closing = false;
    };

    void run();
    void acceptClients();
    bool readClient(Client& client);
    bool writeClient(Client& client);
    // Takes every whole frame of the client's input; false when the client must be dropped.
    bool takeFrames(Client& client);
    void handleFrame(Client& client, std::uint16_t id, const std::vector<std::uint8_t>& body);
    void relay(Client& from, const ChatLine& line);
    void queueTo(std::optional<int> userID, const std::vector<std::uint8_t>& bytes);
    void wake();
    void closeAll();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<int, Client> clients_;  // by fd
    std::vector<Login> logins_;
    std::vector<ChatLine> lines_;
    std::vector<int> frameIds_;
    std::size_t accepted_ = 0;
    int listenFd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    int lastPort_ = 0;
    bool stopping_ = false;
    std::string lastError_;
    std::thread thread_;
};

}  // namespace testserver

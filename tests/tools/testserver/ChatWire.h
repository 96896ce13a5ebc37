#pragma once
// The chat frame format written out by hand, apart from the server's own codec, and a blocking
// loopback client that speaks it with every wait capped in real time.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testserver::test {

using Bytes = std::vector<std::uint8_t>;
inline constexpr std::chrono::milliseconds kCap{3000};

// The fields as the wire carries them, written out here apart from the server's own writer.
inline void putInt(Bytes& b, std::int32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
}
inline void putText(Bytes& b, const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size() >> 8));
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
inline Bytes frameOf(std::uint16_t id, const Bytes& fields) {
    Bytes b = {0x00, 0x00, 0xAB, 0xCD};
    putInt(b, static_cast<std::int32_t>(9 + fields.size()));
    b.insert(b.end(), {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    b.push_back(static_cast<std::uint8_t>(id >> 8));
    b.push_back(static_cast<std::uint8_t>(id));
    b.insert(b.end(), fields.begin(), fields.end());
    return b;
}
inline Bytes loginFrame(int userID) {
    Bytes f;
    putInt(f, userID);
    putInt(f, 1);
    return frameOf(30979, f);
}
inline Bytes chatFrame(int userID, const std::string& name, int forUserId, const std::string& forName, int type,
                const std::string& message) {
    Bytes f;
    putInt(f, userID);
    putText(f, name);
    putInt(f, forUserId);
    putText(f, forName);
    putInt(f, type);
    putInt(f, 3);      // VIP level
    putInt(f, 9001);   // head icon
    putText(f, message);
    return frameOf(30977, f);
}

struct Frame {
    std::uint16_t id = 0;
    Bytes fields;  // after the id
    std::int32_t intAt(std::size_t at) const {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | fields.at(at + i);
        return static_cast<std::int32_t>(v);
    }
    // The text at the offset; `at` moves past it.
    std::string textAt(std::size_t& at) const {
        const std::size_t n = (std::size_t(fields.at(at)) << 8) | fields.at(at + 1);
        std::string s(fields.begin() + static_cast<std::ptrdiff_t>(at + 2), fields.begin() + static_cast<std::ptrdiff_t>(at + 2 + n));
        at += 2 + n;
        return s;
    }
};

// A blocking loopback client with every wait capped in real time.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    void send(const Bytes& b) const { ASSERT_EQ(::send(fd_, b.data(), b.size(), MSG_NOSIGNAL), static_cast<ssize_t>(b.size())); }

    // The next whole frame, or nothing when none came within the cap.
    std::optional<Frame> next(std::chrono::milliseconds cap = kCap) {
        const auto end = std::chrono::steady_clock::now() + cap;
        while (true) {
            if (in_.size() >= 15) {
                const std::size_t size = (std::size_t(in_[4]) << 24) | (std::size_t(in_[5]) << 16) |
                                         (std::size_t(in_[6]) << 8) | in_[7];
                if (in_.size() >= size + 8) {
                    Frame f;
                    f.id = static_cast<std::uint16_t>((in_[15] << 8) | in_[16]);
                    f.fields.assign(in_.begin() + 17, in_.begin() + static_cast<std::ptrdiff_t>(size + 8));
                    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(size + 8));
                    return f;
                }
            }
            if (!fill(end)) return std::nullopt;
        }
    }
    // True when the server closed the connection within the cap.
    bool closedByPeer(std::chrono::milliseconds cap = kCap) {
        const auto end = std::chrono::steady_clock::now() + cap;
        while (fill(end)) {
        }
        return eof_;
    }

private:
    bool fill(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || eof_) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        std::uint8_t chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        in_.insert(in_.end(), chunk, chunk + n);
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool eof_ = false;
    Bytes in_;
};

}  // namespace testserver::test

/*
 * A WebSocket client over loopback TCP. connect sends the HTTP upgrade request and accepts an
 * answer starting with a 101 status; send_text wraps a message in one final masked text frame;
 * receive reads frames until a final one, joining fragments, echoing pings and closing on a close
 * frame. Every read goes through read_exactly, which polls before each recv against a deadline.
 * The socket is closed when connect fails, on a close frame and with the object; after that, sends
 * fail and receive gives nothing until connect runs again.
 */
#include "e2e/browser/harness/websocket.hpp"

#include "e2e/browser/harness/loopback.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

// Opcodes as the WebSocket protocol numbers them; the pong sent in reply to a ping is 0xA.
constexpr int opcode_continuation = 0x0;
constexpr int opcode_text = 0x1;
constexpr int opcode_close = 0x8;
constexpr int opcode_ping = 0x9;

// A fixed key: the server only echoes it back, and the loopback needs no
// protection from caching proxies.
constexpr std::string_view handshake_key = "cmFldHNlbC1icm93c2VyIQ==";

// Clamped at zero, so a passed deadline makes poll return at once; a negative timeout would make
// it wait for ever.
int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// A fixed mask: the loopback needs no masking, but the protocol demands it,
// and Firefox takes a zero mask for none and drops the connection.
constexpr std::array<char, 4> mask = {0x5A, 0x3C, 0x69, 0x0F};

// The frame header as a client sends it: final and masked.
std::string frame_header(int opcode, std::size_t size) {
    // The first byte carries the final bit (0x80) and the opcode, so each frame sent is a whole
    // message.
    std::string header(1, static_cast<char>(0x80 | opcode));
    // A length under 126 fits beside the mask bit; 300 gives 126 and then 0x01 0x2C; above 65535
    // gives 127 and eight big-endian bytes.
    if (size < 126) {
        header += static_cast<char>(0x80 | size);
    } else if (size <= 0xFFFF) {
        header += static_cast<char>(0x80 | 126);
        for (int shift : {8, 0}) header += static_cast<char>((size >> shift) & 0xFF);
    } else {
        header += static_cast<char>(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            header += static_cast<char>((size >> shift) & 0xFF);
    }
    return header + std::string(mask.begin(), mask.end());
}

} // namespace

websocket::~websocket() {
    close_socket();
}

void websocket::close_socket() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool websocket::connect(int port, std::string_view path) {
    close_socket();
    // Any earlier socket is closed first, so connect can be called again to reconnect.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in address = loopback(port);
    int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close_socket();
        return false;
    }
    std::string request = "GET " + std::string(path) +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: " +
                          std::string(handshake_key) + "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    if (!send_all(fd_, request)) return close_socket(), false;
    // The answer is read one byte at a time, so no frame bytes past its blank line are taken from
    // the socket.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string response;
    while (response.find("\r\n\r\n") == std::string::npos) {
        char c = 0;
        if (!read_exactly(&c, 1, deadline)) return close_socket(), false;
        response += c;
    }
    // rfind at position 0 tests for a prefix: "HTTP/1.1 101 Switching Protocols" passes.
    if (response.rfind("HTTP/1.1 101", 0) != 0) return close_socket(), false;
    return true;
}

bool websocket::send_frame(int opcode, std::string_view payload) {
    std::string frame = frame_header(opcode, payload.size());
    // Each payload byte is XORed with the mask byte at its index modulo 4.
    for (std::size_t i = 0; i < payload.size(); ++i) frame += payload[i] ^ mask[i % mask.size()];
    // A closed socket fails here without sending anything.
    return fd_ >= 0 && send_all(fd_, frame);
}

bool websocket::send_text(std::string_view message) {
    return send_frame(opcode_text, message);
}

bool websocket::read_exactly(char* into, std::size_t size,
                             std::chrono::steady_clock::time_point deadline) {
    while (size > 0) {
        pollfd waiting{fd_, POLLIN, 0};
        // A timeout or poll error ends reading; bytes already read are lost to the caller.
        if (::poll(&waiting, 1, remaining_ms(deadline)) <= 0) return false;
        ssize_t got = ::recv(fd_, into, size, 0);
        // Zero from recv is the peer closing.
        if (got <= 0) return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> websocket::receive(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string message;
    for (;;) {
        if (fd_ < 0) return std::nullopt;
        std::array<unsigned char, 2> head{};
        if (!read_exactly(reinterpret_cast<char*>(head.data()), 2, deadline)) return std::nullopt;
        // The mask bit is dropped with 0x7F and no mask key is read, so frames are expected
        // unmasked, as servers send them.
        std::uint64_t size = head[1] & 0x7F;
        // 126 means a 16-bit length follows and 127 a 64-bit one, both big-endian: bytes 0x01 0x2C
        // give 300.
        int extra = size == 126 ? 2 : size == 127 ? 8 : 0;
        if (extra) {
            std::array<unsigned char, 8> bytes{};
            if (!read_exactly(reinterpret_cast<char*>(bytes.data()),
                              static_cast<std::size_t>(extra), deadline))
                return std::nullopt;
            size = 0;
            for (int i = 0; i < extra; ++i) size = size << 8 | bytes[static_cast<std::size_t>(i)];
        }
        // The payload is read before the opcode is looked at, so control frames are consumed whole
        // as well.
        std::string payload(size, '\0');
        // A large message may take longer than the wait for its start.
        if (!read_exactly(payload.data(), payload.size(), deadline + std::chrono::seconds(10)))
            return std::nullopt;
        int opcode = head[0] & 0x0F;
        if (opcode == opcode_close) return close_socket(), std::nullopt;
        if (opcode == opcode_ping) {
            // The pong echoes the ping's payload, and waiting goes on under the same deadline.
            send_frame(0xA, payload);
            continue;
        }
        // A frame of another kind adds nothing, but if it is final it still returns what has been
        // gathered.
        if (opcode == opcode_text || opcode == opcode_continuation) message += payload;
        if (head[0] & 0x80) return message;
    }
}

// A WebSocket client for the DevTools endpoint on the loopback: text
// messages only, one connection, blocking reads with a timeout.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class websocket {
  public:
    websocket() = default;
    websocket(const websocket&) = delete;
    websocket& operator=(const websocket&) = delete;
    ~websocket();

    // Connects to ws://127.0.0.1:port/path and completes the handshake.
    bool connect(int port, std::string_view path);
    bool connected() const { return fd_ >= 0; }
    bool send_text(std::string_view message);
    // The next text message; nothing when none came within timeout or the
    // connection has closed.
    std::optional<std::string> receive(std::chrono::milliseconds timeout);

  private:
    bool send_frame(int opcode, std::string_view payload);
    bool read_exactly(char* into, std::size_t size, std::chrono::steady_clock::time_point deadline);
    void close_socket();

    int fd_ = -1;
    std::string buffered_; // read past the handshake's end
};

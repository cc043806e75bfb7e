/*
 * Talks HTTP/1.1 to a JSON server on the loopback. http_request opens a fresh connection, writes
 * one request with Connection: close, reads until the server closes, and parses everything after
 * the header block as JSON. socket_fd owns each socket, so every exit path closes it.
 * free_loopback_port binds to port 0 and asks the kernel which port it picked.
 */
#include "e2e/browser/harness/http.hpp"

#include "e2e/browser/harness/loopback.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace {

// fd is -1 when socket creation fails, which callers check. Copying is deleted so the descriptor
// is closed once.
struct socket_fd {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socket_fd() = default;
    socket_fd(const socket_fd&) = delete;
    socket_fd& operator=(const socket_fd&) = delete;
    ~socket_fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::optional<nlohmann::json> http_request(int port, std::string_view method, std::string_view path,
                                           const nlohmann::json& body,
                                           std::chrono::milliseconds timeout) {
    socket_fd s;
    sockaddr_in address = loopback(port);
    if (s.fd < 0 || ::connect(s.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    std::string content = body.is_null() ? "" : body.dump();
    std::string request = std::string(method) + " " + std::string(path) +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nConnection: close\r\nContent-Type: application/json"
                          "\r\nContent-Length: " +
                          std::to_string(content.size()) + "\r\n\r\n" + content;
    if (!send_all(s.fd, request)) return std::nullopt;
    // One deadline covers the whole read, so a slow trickle of chunks cannot stretch the wait
    // beyond timeout.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string answer;
    std::array<char, 65536> chunk{};
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{s.fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        ssize_t got = ::recv(s.fd, chunk.data(), chunk.size(), 0);
        if (got < 0) return std::nullopt;
        // A zero-byte read means the server closed, which marks the end of the answer under
        // Connection: close.
        if (got == 0) break;
        answer.append(chunk.data(), static_cast<std::size_t>(got));
    }
    // The status line is not examined, so an error answer with a JSON body is returned like any
    // other.
    std::size_t head_end = answer.find("\r\n\r\n");
    if (head_end == std::string::npos) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(answer.substr(head_end + 4), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

int free_loopback_port() {
    socket_fd s;
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    if (s.fd < 0 || ::bind(s.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s.fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    // Zero stands for failure; otherwise this is the port the kernel assigned, converted from
    // network byte order.
    return ntohs(address.sin_port);
}

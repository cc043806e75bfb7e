/*
 * Serves the files of one folder over HTTP on a loopback port. The constructor binds and listens
 * on a port the kernel picks, then starts a thread that accepts connections and gives each a
 * thread of its own; that thread reads the request head, maps its path to a file and sends one
 * response before closing. A pipe carries the stop signal: stop closes its writing end, which
 * makes the reading end readable to every poll in the accept loop and in read_head. The serving
 * thread then returns, and its connection threads are joined as their jthreads go.
 */
#include "e2e/browser/harness/static_server.hpp"

#include "e2e/browser/harness/loopback.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The whole time a connection has to deliver its head, counted once when reading starts rather
// than afresh for each read.
constexpr auto request_wait = std::chrono::seconds(10);
// A project page's host lets browsers keep a file for ten minutes.
constexpr std::string_view cache_control = "max-age=600";

// Keyed by extension with its dot, as path::extension gives it; any other extension is served as
// application/octet-stream.
const std::map<std::string, std::string, std::less<>> content_types = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
};

// The request's head, up to its empty line; nothing when it does not come
// or the server stops (wake becomes readable).
std::optional<std::string> read_head(int fd, int wake) {
    std::string head;
    std::array<char, 4096> chunk{};
    auto deadline = std::chrono::steady_clock::now() + request_wait;
    // Reads until the blank line that ends the head; bytes after it stay in head and answer never
    // looks at them.
    while (head.find("\r\n\r\n") == std::string::npos) {
        // The time left is worked out again each round, so a head that comes in small pieces still
        // cannot wait past the one deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        std::array<pollfd, 2> ready{{{fd, POLLIN, 0}, {wake, POLLIN, 0}}};
        // A spent deadline, a poll timeout or error, or a readable wake end (closed by stop) each
        // give up on the request.
        if (left.count() <= 0 ||
            ::poll(ready.data(), ready.size(), static_cast<int>(left.count())) <= 0 ||
            ready[1].revents)
            return std::nullopt;
        ssize_t got = ::recv(fd, chunk.data(), chunk.size(), 0);
        // Zero from recv is the peer closing before its head was complete.
        if (got <= 0) return std::nullopt;
        head.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return head;
}

// Each response states its length and closes the connection, so the browser knows where the body
// ends.
std::string response(std::string_view status, std::string_view type, std::string_view body) {
    std::ostringstream out;
    out << "HTTP/1.1 " << status << "\r\nContent-Type: " << type
        << "\r\nContent-Length: " << body.size() << "\r\nCache-Control: " << cache_control
        << "\r\nConnection: close\r\n\r\n"
        << body;
    return out.str();
}

// The file a path names in the folder, "/" its index; nothing outside it.
std::optional<std::filesystem::path> file_for(const std::filesystem::path& folder,
                                              std::string path) {
    // Query and fragment are cut off first: "/a.js?v=2" becomes "/a.js".
    path = path.substr(0, path.find_first_of("?#"));
    // A path with ".." anywhere in it gets nothing, even inside a name such as "/a..b".
    if (!path.starts_with("/") || path.find("..") != std::string::npos) return std::nullopt;
    if (path.ends_with("/")) path += "index.html";
    // The leading slash is dropped, because joining an absolute path to folder would replace
    // folder: "/" becomes folder/index.html.
    return folder / path.substr(1);
}

std::string answer(const std::filesystem::path& folder, const std::string& head) {
    // Only the request line is parsed: "GET /index.html HTTP/1.1" gives method GET and path
    // "/index.html".
    std::istringstream line(head.substr(0, head.find("\r\n")));
    std::string method, path;
    line >> method >> path;
    if (method != "GET") return response("405 Method Not Allowed", "text/plain", "");
    std::optional<std::filesystem::path> file = file_for(folder, path);
    std::ifstream in;
    // A rejected path leaves the stream unopened, so it gets the same 404 as a missing file.
    if (file) in.open(*file, std::ios::binary);
    if (!in) return response("404 Not Found", "text/plain", "");
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // file holds a value here, since an unopened stream has already returned.
    auto type = content_types.find(file->extension().string());
    return response("200 OK",
                    type == content_types.end() ? "application/octet-stream" : type->second, body);
}

} // namespace

static_server::static_server(std::filesystem::path folder) : folder_(std::move(folder)) {
    // SOCK_CLOEXEC keeps spawned processes from inheriting the listener.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel choose a free port; getsockname then reads back which one.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        // On any failure listener_ stays -1, so ready() is false and stop does nothing.
        if (listener >= 0) ::close(listener);
        return;
    }
    listener_ = listener;
    port_ = ntohs(address.sin_port);
    // The thread starts last, after listener_, wake_ and port_ are set, because serve reads them.
    thread_ = std::thread([this] { serve(); });
}

std::string static_server::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void static_server::stop() {
    // A second call does nothing, so the destructor's stop after an explicit one is harmless.
    if (listener_ < 0) return;
    ::close(wake_[1]);
    // Joined before the descriptors close, so serve never polls a closed descriptor.
    thread_.join();
    ::close(wake_[0]);
    ::close(listener_);
    listener_ = -1;
}

// A connection each on a thread of its own: a browser opens some ahead of
// need and sends nothing on them for a while.
void static_server::serve() {
    // These jthreads join when the vector goes, so serve returns only once every connection thread
    // has finished.
    std::vector<std::jthread> connections;
    for (;;) {
        std::array<pollfd, 2> ready{{{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
        // A readable wake end means stop has closed the writer; a failed poll also ends serving.
        if (::poll(ready.data(), ready.size(), -1) < 0 || ready[1].revents) return;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept is skipped and waiting resumes.
        if (connection < 0) continue;
        connections.emplace_back([this, connection] {
            // The connection thread watches wake_[0] too, so a stop ends its wait for a head at
            // once.
            if (std::optional<std::string> head = read_head(connection, wake_[0]))
                send_all(connection, answer(folder_, *head));
            ::close(connection);
        });
    }
}

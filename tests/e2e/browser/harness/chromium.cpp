/*
 * Starts headless Chromium on a profile in a fresh temporary folder with remote debugging on port
 * 0, so the browser picks a free port and writes it, with its WebSocket path, to
 * DevToolsActivePort in that profile. The constructor polls that file every 20 ms for up to 30
 * seconds, stopping early if the process exits, then connects the devtools protocol to the
 * endpoint. Each failure leaves a message in error_ instead of throwing, so ready() and error()
 * tell the caller what went wrong.
 */
#include "e2e/browser/harness/chromium.hpp"

#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

constexpr auto start_wait = std::chrono::seconds(30);

// The port and the browser's WebSocket path, once Chromium has written them.
std::optional<std::pair<int, std::string>> active_port(const std::filesystem::path& profile) {
    std::ifstream file(profile / "DevToolsActivePort");
    int port = 0;
    std::string path;
    // The file holds the port, then the path; a missing or partly written file gives nothing, so
    // the caller keeps polling.
    if (!(file >> port >> path) || port <= 0) return std::nullopt;
    return std::pair{port, path};
}

} // namespace

chromium::chromium(const std::vector<std::string>& extra_flags) {
    // profile_ is built before the body runs; an empty path means no folder could be made.
    if (profile_.path().empty()) {
        error_ = "no temporary folder for the profile";
        return;
    }
    // As root Chromium runs only without its sandbox.
    std::vector<std::string> argv = {"chromium",
                                     "--headless=new",
                                     "--no-sandbox",
                                     "--remote-debugging-port=0",
                                     "--user-data-dir=" + profile_.path().string(),
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync"};
    argv.insert(argv.end(), extra_flags.begin(), extra_flags.end());
    // The browser starts on a blank page; the session opens its own tabs later.
    argv.push_back("about:blank");
    spawn_options options;
    options.quiet = true;
    process_ = child_process(argv, options);
    auto deadline = std::chrono::steady_clock::now() + start_wait;
    std::optional<std::pair<int, std::string>> endpoint;
    while (!(endpoint = active_port(profile_.path()))) {
        if (std::chrono::steady_clock::now() > deadline || !process_.running()) {
            error_ = "Chromium wrote no DevToolsActivePort";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!protocol_.connect(endpoint->first, endpoint->second))
        error_ = "cannot connect to Chromium's DevTools port " + std::to_string(endpoint->first);
}

// A client of the Chrome DevTools protocol over one WebSocket to the
// browser: commands to the browser or to an attached page's session,
// results matched by id, events kept in arrival order.
#pragma once

#include "e2e/browser/harness/websocket.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using json = nlohmann::json;

inline constexpr auto command_wait = std::chrono::seconds(20);

class devtools {
  public:
    // Connects to the browser's endpoint, as DevToolsActivePort names it.
    bool connect(int port, std::string_view browser_path) {
        return socket_.connect(port, browser_path);
    }

    // Sends a command without waiting; its id.
    int send(std::string_view method, const json& params = json::object(),
             const std::string& session = {});
    // Waits for the result of a command sent; nothing on an error reply
    // (kept in last_error) or when none came in time.
    std::optional<json> result_of(int id, std::chrono::milliseconds timeout = command_wait);
    std::optional<json> call(std::string_view method, const json& params = json::object(),
                             const std::string& session = {});

    // Every event of this name received so far, oldest first.
    std::vector<json> events(std::string_view method) const;
    // Reads whatever has arrived within timeout.
    void drain(std::chrono::milliseconds timeout);
    const std::string& last_error() const { return last_error_; }

  private:
    bool receive_one(std::chrono::milliseconds timeout);

    websocket socket_;
    int next_id_ = 1;
    std::vector<json> events_;
    std::vector<std::pair<int, json>> replies_;
    std::string last_error_;
};

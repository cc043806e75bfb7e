// A client of WebDriver's HTTP endpoint on the loopback: one JSON request
// per connection, the connection closed by the server after its answer.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string_view>

// The JSON body of the answer to a request (a body of null sends none);
// nothing when the server is not there, did not answer within timeout, or
// answered with no JSON.
std::optional<nlohmann::json>
http_request(int port, std::string_view method, std::string_view path,
             const nlohmann::json& body = nullptr,
             std::chrono::milliseconds timeout = std::chrono::seconds(30));

// A TCP port on the loopback that nothing listens on right now.
int free_loopback_port();

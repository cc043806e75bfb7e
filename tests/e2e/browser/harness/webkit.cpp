/*
 * Runs WebKitWebDriver on a port of its own against a private X display and speaks classic
 * WebDriver to it over HTTP. start waits until /status answers, creates a session and keeps its
 * id; every later command goes under /session/<id>, and a reply whose value is an error object
 * counts as no answer. The constructor opens the page only when start succeeds; the destructor
 * deletes the session, if one exists, before stopping the driver.
 */
#include "e2e/browser/harness/webkit.hpp"

#include "e2e/browser/harness/http.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The longest wait for the driver's first answer on /status.
constexpr auto start_wait = std::chrono::seconds(30);

} // namespace

webkit_session::webkit_session() {
    if (start()) open_page();
}

webkit_session::~webkit_session() {
    if (!session_.empty()) http_request(port_, "DELETE", "/session/" + session_);
    driver_.stop(std::chrono::milliseconds(2000));
}

bool webkit_session::start() {
    if (!display_.ready()) {
        ADD_FAILURE() << "no X server for WebKit: " << display_.error();
        return false;
    }
    // The port is picked here and given to the driver on its command line, since every request
    // must know it.
    port_ = free_loopback_port();
    spawn_options options;
    options.quiet = true;
    options.environment = display_.environment();
    // GDK_BACKEND=x11 keeps GTK on the private X display given by the environment above.
    options.environment.push_back({"GDK_BACKEND", "x11"});
    driver_ = child_process({"WebKitWebDriver", "--port=" + std::to_string(port_)}, options);
    auto deadline = std::chrono::steady_clock::now() + start_wait;
    // Polled every 50 ms with one-second requests; a driver that has exited ends the wait at once.
    while (!http_request(port_, "GET", "/status", nullptr, std::chrono::seconds(1))) {
        if (std::chrono::steady_clock::now() > deadline || !driver_.running()) {
            ADD_FAILURE() << "WebKitWebDriver does not answer on port " << port_;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // No capabilities asked for: the driver starts the browser it knows.
    std::optional<json> created = http_request(
        port_, "POST", "/session", {{"capabilities", {{"alwaysMatch", json::object()}}}});
    // A reply without value.sessionId fails the test with the reply shown, or null when none came.
    if (!created || !(*created)["value"].contains("sessionId")) {
        ADD_FAILURE() << "no WebKit session: " << created.value_or(json()).dump();
        return false;
    }
    session_ = (*created)["value"]["sessionId"].get<std::string>();
    return true;
}

std::optional<json> webkit_session::command(std::string_view method, const std::string& path,
                                            const json& body) {
    // Each path is relative to the session, such as "/url" becoming "/session/<id>/url".
    std::optional<json> answer = http_request(port_, method, "/session/" + session_ + path, body);
    if (!answer || !answer->contains("value")) return std::nullopt;
    const json& value = (*answer)["value"];
    // WebDriver reports errors as a value object with an error field; these count as nothing, like
    // a missing reply.
    if (value.is_object() && value.contains("error")) return std::nullopt;
    return value;
}

bool webkit_session::navigate(const std::string& url) {
    return command("POST", "/url", {{"url", url}}).has_value();
}

std::optional<std::string> webkit_session::run_script(const std::string& body) {
    std::optional<json> value =
        command("POST", "/execute/sync", {{"script", body}, {"args", json::array()}});
    // A value that is not a string, such as null, counts as no result.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

bool webkit_session::perform_actions(const json& sources) {
    return command("POST", "/actions", {{"actions", sources}}).has_value();
}

std::optional<std::string> webkit_session::screenshot() {
    std::optional<json> value = command("GET", "/screenshot");
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

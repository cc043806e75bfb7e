/*
 * Starts a headless Firefox ESR on a fresh profile and drives one of its tabs over WebDriver BiDi
 * through the devtools client. start writes the profile's preferences, launches the browser, waits
 * for it to publish its BiDi port in the profile, opens a session, subscribes to log entries and
 * remembers the first browsing context. navigate, run_script, perform_actions and screenshot each
 * target that context_. The constructor opens the page only when start succeeded, and page_errors
 * reads the log events the subscription collects.
 */
#include "e2e/browser/harness/firefox.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

constexpr auto start_wait = std::chrono::seconds(60);

// No first-run pages, updates, telemetry or network chatter.
constexpr std::string_view quiet_profile = R"(
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
)";

// The port Firefox's WebDriver BiDi server listens on, once it has written it.
std::optional<int> bidi_port(const std::filesystem::path& profile) {
    // Parsed without exceptions, so a missing or half-written file yields a discarded value and so
    // nothing, and the caller's loop tries again.
    std::ifstream file(profile / "WebDriverBiDiServer.json");
    json server = json::parse(file, nullptr, false);
    if (server.is_discarded() || !server.contains("ws_port")) return std::nullopt;
    return server["ws_port"].get<int>();
}

} // namespace

firefox_session::firefox_session(const std::string& url) {
    if (start()) open_page(url);
}

bool firefox_session::start() {
    // Written before launch, since Firefox reads user.js from the profile when it starts.
    std::ofstream(profile_.path() / "user.js") << quiet_profile;
    spawn_options options;
    options.quiet = true;
    options.environment = {{"MOZ_CRASHREPORTER_DISABLE", "1"}};
    // Port 0 lets Firefox choose its remote port and then report it in the profile's
    // WebDriverBiDiServer.json, which is why the port is read back from that file.
    process_ = child_process({"firefox-esr", "--headless", "--no-remote", "--profile",
                              profile_.path().string(), "--remote-debugging-port=0", "about:blank"},
                             options);
    auto deadline = std::chrono::steady_clock::now() + start_wait;
    std::optional<int> port;
    while (!(port = bidi_port(profile_.path()))) {
        // Gives up early once Firefox has exited, instead of waiting out the whole minute.
        if (std::chrono::steady_clock::now() > deadline || !process_.running()) {
            ADD_FAILURE() << "Firefox wrote no WebDriverBiDiServer.json";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // call yields nothing on an error reply or a timeout, so a failed session.new ends start here,
    // with the reply's error in the message.
    if (!protocol_.connect(*port, "/session") ||
        !protocol_.call("session.new", {{"capabilities", json::object()}})) {
        ADD_FAILURE() << "no WebDriver BiDi session with Firefox: " << protocol_.last_error();
        return false;
    }
    // The reply is not checked; without this subscription page_errors would find no events.
    protocol_.call("session.subscribe", {{"events", {"log.entryAdded"}}});
    std::optional<json> tree = protocol_.call("browsingContext.getTree");
    if (!tree || (*tree)["contexts"].empty()) {
        ADD_FAILURE() << "Firefox shows no tab: " << protocol_.last_error();
        return false;
    }
    context_ = (*tree)["contexts"][0]["context"].get<std::string>();
    return true;
}

// With wait set to complete, the reply, and so this call, comes only after the new document has
// finished loading.
bool firefox_session::navigate(const std::string& url) {
    return protocol_
        .call("browsingContext.navigate",
              {{"context", context_}, {"url", url}, {"wait", "complete"}})
        .has_value();
}

// The body is wrapped in an arrow function that is called at once, so it may use return, and
// awaitPromise makes a returned promise resolve first. Only a string result counts: "return
// document.title" yields the title, while a number, undefined or a thrown exception yields
// nothing.
std::optional<std::string> firefox_session::run_script(const std::string& body) {
    std::optional<json> reply =
        protocol_.call("script.evaluate", {{"expression", "(() => {" + body + "})()"},
                                           {"target", {{"context", context_}}},
                                           {"awaitPromise", true},
                                           {"resultOwnership", "none"}});
    if (!reply || reply->value("type", "") != "success") return std::nullopt;
    const json& result = (*reply)["result"];
    if (result.value("type", "") != "string") return std::nullopt;
    return result["value"].get<std::string>();
}

bool firefox_session::perform_actions(const json& sources) {
    return protocol_.call("input.performActions", {{"context", context_}, {"actions", sources}})
        .has_value();
}

std::string firefox_session::page_errors() {
    // A zero timeout takes in only what has already arrived. Events stay in the client, so each
    // call reports every error since start, not only new ones. Each text is dumped as JSON, so it
    // appears quoted and escaped.
    protocol_.drain(std::chrono::milliseconds(0));
    std::string errors;
    for (const json& e : protocol_.events("log.entryAdded"))
        if (e["params"].value("level", "") == "error")
            errors += "\n" + e["params"].value("text", json("")).dump();
    return errors;
}

std::optional<std::string> firefox_session::screenshot() {
    std::optional<json> shot =
        protocol_.call("browsingContext.captureScreenshot", {{"context", context_}});
    // The data field holds the image as a base64 string.
    if (!shot || !shot->contains("data")) return std::nullopt;
    return (*shot)["data"].get<std::string>();
}

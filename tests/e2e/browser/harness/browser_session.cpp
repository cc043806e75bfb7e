/*
 * Drives one headless Chromium tab for the end-to-end tests through the DevTools protocol. The
 * constructor copies the game's page into the session's own folder, opens and attaches a tab, and
 * navigates to the page, then waits for its ready condition. Input leaves as protocol key, mouse,
 * touch and text commands; each single press is followed by a short sleep, while flood sends every
 * command before collecting any reply. Reads of the page go through evaluate, which the canvas
 * grab, the screen polls, the waits and the end check all build on. Each command carries the
 * session id that open stores; until it is set, commands go out with no session id.
 */
#include "e2e/browser/harness/browser_session.hpp"

#include "e2e/browser/harness/canvas_grab.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

// A typist's pace: the game's editor reads every 25 ms and its ring keeps
// 15 keys, so a burst faster than that would lose keys, as it would for a
// person.
constexpr auto key_interval = std::chrono::milliseconds(10);

} // namespace

// The environment variable wins only when it is set and not empty; otherwise the page is taken
// from under the compile-time source directory.
std::filesystem::path built_page() {
    if (const char* page = std::getenv("RAETSEL_PAGE"); page && *page) return page;
    return std::filesystem::path(RAETSEL_SOURCE_DIR) / "build/web/raetsel.html";
}

// When the browser did not start, the failure is recorded and ready_ stays false; otherwise open's
// result becomes what ready() reports.
browser_session::browser_session(const page_options& options) {
    if (!browser_.ready()) {
        ADD_FAILURE() << "no browser: " << browser_.error();
        return;
    }
    ready_ = open(options);
}

// The order matters: domains are enabled and scripts registered before Page.navigate, because
// scripts added for new documents only run in documents loaded after they are added, and network
// events are only recorded once Network is enabled.
bool browser_session::open(const page_options& options) {
    // An empty url_ means copy_page failed and has already reported why.
    url_ = options.url.empty() ? copy_page(options.page) : options.url;
    if (url_.empty()) return false;
    // The tab starts blank and is attached with flatten, so its commands travel on the browser's
    // one connection, told apart by the session id.
    std::optional<json> target = protocol().call("Target.createTarget", {{"url", "about:blank"}});
    std::optional<json> attached =
        target ? protocol().call("Target.attachToTarget",
                                 {{"targetId", (*target)["targetId"]}, {"flatten", true}})
               : std::nullopt;
    if (!attached) {
        ADD_FAILURE() << "cannot open a tab: " << protocol().last_error();
        return false;
    }
    session_ = (*attached)["sessionId"].get<std::string>();
    call("Page.enable");
    call("Runtime.enable");
    if (options.touch)
        call("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
    if (options.watch_network) call("Network.enable");
    for (const std::string& script : options.scripts)
        call("Page.addScriptToEvaluateOnNewDocument", {{"source", script}});
    if (!call("Page.navigate", {{"url", url_}})) {
        ADD_FAILURE() << "cannot open " << url_ << ": " << protocol().last_error();
        return false;
    }
    if (!wait_until(options.ready_condition)) {
        ADD_FAILURE() << "the page never became ready: " << options.ready_condition;
        return false;
    }
    touch_ = options.touch;
    // touch_ is set before this check so that later type and press calls send text as input
    // events; the session only counts as open when the tap focused the element with id 'keys'.
    if (touch_ && !(tap("#screen") && wait_until("document.activeElement.id === 'keys'"))) {
        ADD_FAILURE() << "a tap on the picture did not focus the page's text field";
        return false;
    }
    return true;
}

// The page keeps its file name in the session's folder; copy_file reports a missing source through
// error, whose message goes into the failure.
std::string browser_session::copy_page(const std::filesystem::path& chosen) {
    std::filesystem::path page = chosen.empty() ? built_page() : chosen;
    std::error_code error;
    std::filesystem::path copy = folder_.path() / page.filename();
    if (!std::filesystem::copy_file(page, copy, error)) {
        ADD_FAILURE() << "cannot copy " << page << " (make web writes it): " << error.message();
        return "";
    }
    return "file://" + copy.string();
}

bool browser_session::reopen(std::string_view ready_condition) {
    // Marked, so that the old document's readiness is not taken for the new.
    evaluate("window.raetsel_left = true");
    if (!call("Page.navigate", {{"url", url_}})) {
        ADD_FAILURE() << "cannot open " << url_ << " again: " << protocol().last_error();
        return false;
    }
    // The marker is true only in the old window, so the condition stays false while the old
    // document still answers and holds only once the new one is ready.
    if (wait_until("!window.raetsel_left && " + std::string(ready_condition))) return true;
    ADD_FAILURE() << "the page opened again never became ready: " << ready_condition
                  << page_messages();
    return false;
}

std::optional<json> browser_session::call(std::string_view method, const json& params) {
    return protocol().call(method, params, session_);
}

// returnByValue gives the value as JSON and awaitPromise waits for a promise to settle; a thrown
// exception gives nothing, while a result with no value, such as undefined, gives a JSON null.
std::optional<json> browser_session::evaluate(std::string_view expression) {
    std::optional<json> reply =
        call("Runtime.evaluate",
             {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    if (!reply || reply->contains("exceptionDetails")) return std::nullopt;
    return (*reply)["result"].value("value", json());
}

// A condition that throws counts as not yet true, so it is retried until the timeout.
bool browser_session::wait_until(std::string_view condition, std::chrono::milliseconds timeout) {
    return page_wait_until(*this, condition, timeout);
}

std::optional<picture> browser_session::grab() {
    // read_canvas gives an empty string when no canvas is shown, and canvas_picture then gives
    // nothing.
    return canvas_picture(evaluate(read_canvas));
}

std::optional<decoded_screen> browser_session::screen() {
    std::optional<picture> image = grab();
    if (!image) return std::nullopt;
    return decode_screen(*image);
}

bool browser_session::expect_screen(const expected_screen& expected,
                                    std::chrono::milliseconds timeout) {
    // A fixed expectation is wrapped as one that ignores the decoded screen, so both overloads
    // share one polling path.
    return expect_screen([&](const decoded_screen&) { return expected; }, timeout);
}

bool browser_session::expect_screen(const screen_expectation& expected_for,
                                    std::chrono::milliseconds timeout) {
    screen_poll poll =
        poll_screen([&] { return grab(); }, [] { return true; }, expected_for, timeout);
    if (poll.shown) return true;
    // A canvas of the wrong size gets its size added to the reported difference, since a
    // cell-by-cell comparison alone would not say why it fails.
    if (poll.image && (poll.image->width != screen_width || poll.image->height != screen_height))
        poll.difference += "the canvas is " + std::to_string(poll.image->width) + " x " +
                           std::to_string(poll.image->height) + "\n";
    report_screen_failure("the canvas does not show the expected screen:\n" + poll.difference,
                          poll);
    return false;
}

// Modifiers go down in the order Ctrl then Alt, before the key, and come up in reverse after it.
// Each call sits before && sent, so every event is still dispatched after an earlier one failed.
bool browser_session::press_key(const keystroke& press) {
    std::vector<keystroke> modifiers;
    for (int bit : {ctrl_modifier, alt_modifier})
        if (press.modifiers & bit) modifiers.push_back(modifier_key(bit));
    bool sent = true;
    for (const keystroke& modifier : modifiers)
        sent = call("Input.dispatchKeyEvent", key_down_params(modifier)).has_value() && sent;
    sent = call("Input.dispatchKeyEvent", key_down_params(press)).has_value() && sent;
    sent = call("Input.dispatchKeyEvent", key_up_params(press)).has_value() && sent;
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        sent = call("Input.dispatchKeyEvent", key_up_params(*modifier)).has_value() && sent;
    std::this_thread::sleep_for(key_interval);
    return sent;
}

bool browser_session::type(std::string_view text) {
    for (const keystroke& key : presses_for_text(text))
        if (!(touch_ ? insert_text(key.text) : press_key(key))) return false;
    return true;
}

bool browser_session::press(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::optional<keystroke> key = named_key(name);
        // An unknown name stops the sequence; the keys before it have already been sent.
        if (!key) {
            ADD_FAILURE() << "no key named " << name;
            return false;
        }
        // A phone's keyboard commits characters as text; Enter stays a key.
        bool as_text = touch_ && key->key == key->text;
        if (!(as_text ? insert_text(key->text) : press_key(*key))) return false;
    }
    return true;
}

// No pause and no modifiers: all down and up events are sent first, then every reply is awaited by
// id, so replies may arrive in any order and every one is collected even after a failure; 10,000
// presses make 20,000 commands.
bool browser_session::flood(const std::vector<keystroke>& presses) {
    std::vector<int> ids;
    ids.reserve(2 * presses.size());
    for (const keystroke& press : presses) {
        ids.push_back(protocol().send("Input.dispatchKeyEvent", key_down_params(press), session_));
        ids.push_back(protocol().send("Input.dispatchKeyEvent", key_up_params(press), session_));
    }
    bool handled = true;
    for (int id : ids) handled = protocol().result_of(id).has_value() && handled;
    return handled;
}

std::string browser_session::page_messages() {
    protocol().drain(std::chrono::milliseconds(0));
    std::string messages;
    // Each uncaught exception gives its text and, where present, its description.
    for (const json& e : protocol().events("Runtime.exceptionThrown"))
        messages += "\nuncaught: " + e["params"]["exceptionDetails"].value("text", "") + " " +
                    e["params"]["exceptionDetails"]
                        .value("exception", json::object())
                        .value("description", "");
    for (const json& e : protocol().events("Runtime.consoleAPICalled"))
        for (const json& argument : e["params"]["args"])
            messages += "\nconsole: " + argument.value("value", json("")).dump();
    return messages;
}

bool browser_session::ended(std::chrono::milliseconds timeout) {
    // A missing canvas counts as not shown; the button must exist and be visible.
    constexpr std::string_view state = R"js((() => {
        const canvas = document.getElementById('screen');
        const button = document.getElementById('new-game');
        return { canvas_shown: !!canvas && canvas.isConnected && canvas.checkVisibility(),
                 new_game_shown: !!button && button.checkVisibility() };
    })())js";
    if (wait_until("(s => !s.canvas_shown && s.new_game_shown)(" + std::string(state) + ")",
                   timeout))
        return true;
    // After the timeout the state is read once more so the failure shows what the page did show.
    std::optional<json> seen = evaluate(state);
    ADD_FAILURE() << "the page has not ended: " << (seen ? seen->dump() : "no reply")
                  << page_messages();
    return false;
}

std::optional<std::pair<double, double>> browser_session::middle_of(std::string_view selector) {
    std::optional<json> middle =
        evaluate("(() => { const r = document.querySelector(" + json(selector).dump() +
                 ").getBoundingClientRect();"
                 " return [r.x + r.width / 2, r.y + r.height / 2]; })()");
    if (!middle || !middle->is_array()) return std::nullopt;
    return std::pair{(*middle)[0].get<double>(), (*middle)[1].get<double>()};
}

bool browser_session::click(std::string_view selector) {
    std::optional<std::pair<double, double>> middle = middle_of(selector);
    if (!middle) return false;
    json mouse = {
        {"x", middle->first}, {"y", middle->second}, {"button", "left"}, {"clickCount", 1}};
    // One parameter object serves both events, only its type changing; the release is sent even
    // when the press failed.
    mouse["type"] = "mousePressed";
    bool pressed = call("Input.dispatchMouseEvent", mouse).has_value();
    mouse["type"] = "mouseReleased";
    return call("Input.dispatchMouseEvent", mouse).has_value() && pressed;
}

bool browser_session::tap(std::string_view selector) {
    std::optional<std::pair<double, double>> middle = middle_of(selector);
    if (!middle) return false;
    json finger = {{"x", middle->first}, {"y", middle->second}};
    bool touched =
        call("Input.dispatchTouchEvent", {{"type", "touchStart"}, {"touchPoints", {finger}}})
            .has_value();
    // The finger is lifted by a touchEnd with no touch points left.
    return call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", json::array()}})
               .has_value() &&
           touched;
}

bool browser_session::insert_text(std::string_view text) {
    bool inserted = call("Input.insertText", {{"text", text}}).has_value();
    // Paced like a key press so inserted text arrives at the same typist's pace.
    std::this_thread::sleep_for(key_interval);
    return inserted;
}

bool browser_session::compose(std::string_view text) {
    // The caret is placed after the whole composition, counted as presses_for_text splits the text
    // rather than in bytes.
    int length = static_cast<int>(presses_for_text(text).size());
    return call("Input.imeSetComposition",
                {{"text", text}, {"selectionStart", length}, {"selectionEnd", length}})
        .has_value();
}

bool browser_session::delete_backward_by_input() {
    keystroke unidentified{"Unidentified", "", "", 229, 0};
    json down = key_down_params(unidentified);
    // The key itself does nothing; the deleteBackward command attached to the down event makes the
    // browser delete as an input event.
    down["commands"] = {"deleteBackward"};
    bool sent = call("Input.dispatchKeyEvent", down).has_value();
    sent = call("Input.dispatchKeyEvent", key_up_params(unidentified)).has_value() && sent;
    std::this_thread::sleep_for(key_interval);
    return sent;
}

std::vector<std::string> network_requests(browser_session& session) {
    std::vector<std::string> requested;
    // These events exist only when the session enabled Network, as page_options' watch_network
    // does.
    for (const nlohmann::json& event : session.protocol().events("Network.requestWillBeSent")) {
        std::string url = event["params"]["request"]["url"].get<std::string>();
        if (!url.starts_with("data:")) requested.push_back(url.substr(0, 200));
    }
    return requested;
}

/*
 * Drives the game's page through WebDriver for any engine whose subclass supplies run_script,
 * perform_actions, navigate and screenshot. Each keystroke becomes one key input source whose
 * actions press the modifiers, then the key, and release them in reverse, followed by a short
 * pause. Reading the page goes through evaluate, which wraps an expression so that its value comes
 * back as JSON text; expect_screen grabs the canvas through it until the screen matches. open_page
 * must come first, since it sets the address reopen uses again and the ready flag.
 */
#include "e2e/browser/harness/webdriver_session.hpp"

#include "e2e/browser/harness/browser_session.hpp"
#include "e2e/browser/harness/canvas_grab.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A typist's pace, as in the Chromium sessions.
constexpr auto key_interval = std::chrono::milliseconds(10);

// WebDriver's code points for keys without a character of their own.
struct webdriver_key {
    std::string_view key; // KeyboardEvent.key
    std::string_view value;
};

// Searched in order; a key not listed here is sent by its text or else its name.
constexpr webdriver_key webdriver_keys[] = {
    {"Enter", "\uE007"},      {"Backspace", "\uE003"}, {"Tab", "\uE004"},
    {"Escape", "\uE00C"},     {"Delete", "\uE017"},    {"Insert", "\uE016"},
    {"Home", "\uE011"},       {"End", "\uE010"},       {"PageUp", "\uE00E"},
    {"PageDown", "\uE00F"},   {"ArrowLeft", "\uE012"}, {"ArrowUp", "\uE013"},
    {"ArrowRight", "\uE014"}, {"ArrowDown", "\uE015"}, {"F1", "\uE031"},
    {"F10", "\uE03A"},        {"Control", "\uE009"},   {"Alt", "\uE00A"},
    {"Shift", "\uE008"},
};

// What a key action carries for a press: its character, or WebDriver's
// code point for a named key; empty for none.
std::string action_value(const keystroke& press) {
    for (const webdriver_key& k : webdriver_keys)
        if (k.key == press.key) return std::string(k.value);
    // A printable press sends its text, such as "a"; one without text falls back to its key name.
    return press.text.empty() ? press.key : press.text;
}

} // namespace

void webdriver_session::open_page(const std::string& url) {
    url_ = url;
    if (url_.empty()) {
        std::filesystem::path page = built_page();
        std::error_code error;
        std::filesystem::path copy = folder_.path() / page.filename();
        if (!std::filesystem::copy_file(page, copy, error)) {
            ADD_FAILURE() << "cannot copy " << page << " (make web writes it): " << error.message();
            return;
        }
        url_ = "file://" + copy.string();
    }
    if (!navigate(url_)) {
        ADD_FAILURE() << "cannot open " << url_;
        return;
    }
    // Readiness is the page's own flag; when the wait runs out, ready_ stays false.
    ready_ = wait_until("window.raetsel_ready === true");
    if (!ready_) ADD_FAILURE() << "the page never became ready";
}

bool webdriver_session::reopen() {
    // Marked, so that the old document's readiness is not taken for the new.
    evaluate("window.raetsel_left = true");
    if (!navigate(url_)) {
        ADD_FAILURE() << "cannot open " << url_ << " again";
        return false;
    }
    // The new document starts without raetsel_left, so this holds only once navigation has
    // replaced the old document and the new one has set its flag.
    if (wait_until("!window.raetsel_left && window.raetsel_ready === true")) return true;
    ADD_FAILURE() << "the page opened again never became ready";
    return false;
}

std::optional<json> webdriver_session::evaluate(std::string_view expression) {
    std::optional<std::string> text =
        run_script("return JSON.stringify((" + std::string(expression) + ") ?? null);");
    if (!text) return std::nullopt;
    // Parsed without exceptions; text that is not JSON comes back discarded and counts as no
    // value.
    json value = json::parse(*text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool webdriver_session::wait_until(std::string_view condition, std::chrono::milliseconds timeout) {
    return page_wait_until(*this, condition, timeout);
}

std::optional<picture> webdriver_session::grab() {
    return canvas_picture(evaluate(read_canvas));
}

bool webdriver_session::expect_screen(const expected_screen& expected,
                                      std::chrono::milliseconds timeout) {
    // Grabs are retried until one matches or the timeout runs out; each grab is eligible and the
    // expected screen stays the same for every one.
    screen_poll poll = poll_screen([&] { return grab(); }, [] { return true; },
                                   [&](const decoded_screen&) { return expected; }, timeout);
    if (poll.shown) return true;
    report_screen_failure("the canvas does not show the expected screen:\n" + poll.difference,
                          poll);
    return false;
}

bool webdriver_session::press_key(const keystroke& press) {
    std::vector<std::string> values;
    // Ctrl goes before Alt: Ctrl+Alt+x gives downs for Control, Alt, x and ups for x, Alt,
    // Control.
    for (int bit : {ctrl_modifier, alt_modifier})
        if (press.modifiers & bit) values.push_back(action_value(modifier_key(bit)));
    values.push_back(action_value(press));
    json actions = json::array();
    for (const std::string& value : values)
        actions.push_back({{"type", "keyDown"}, {"value", value}});
    // Released in reverse, so the modifiers stay held while the key goes up.
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        actions.push_back({{"type", "keyUp"}, {"value", *value}});
    bool sent =
        perform_actions(json::array({{{"type", "key"}, {"id", "keyboard"}, {"actions", actions}}}));
    // The pause comes even when sending failed.
    std::this_thread::sleep_for(key_interval);
    return sent;
}

bool webdriver_session::type(std::string_view text) {
    // Stops at the first key that fails; keys before it are already typed.
    for (const keystroke& key : presses_for_text(text))
        if (!press_key(key)) return false;
    return true;
}

bool webdriver_session::press(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // An unknown name fails the test and stops pressing; the names before it were pressed.
        std::optional<keystroke> key = named_key(name);
        if (!key) {
            ADD_FAILURE() << "no key named " << name;
            return false;
        }
        if (!press_key(*key)) return false;
    }
    return true;
}

bool webdriver_session::click(std::string_view selector) {
    // The selector goes through a JSON dump, so quotes in it form a valid JavaScript string. The
    // middle is rounded to whole pixels for the pointer move. With no matching element the script
    // throws, evaluate gives nothing and click returns false.
    std::optional<json> middle =
        evaluate("(() => { const r = document.querySelector(" + json(selector).dump() +
                 ").getBoundingClientRect();"
                 " return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)]; })()");
    if (!middle || !middle->is_array()) return false;
    // Move to the middle, then press and release button 0: a single click.
    json actions = json::array({{{"type", "pointerMove"}, {"x", (*middle)[0]}, {"y", (*middle)[1]}},
                                {{"type", "pointerDown"}, {"button", 0}},
                                {{"type", "pointerUp"}, {"button", 0}}});
    return perform_actions(json::array({{{"type", "pointer"},
                                         {"id", "mouse"},
                                         {"parameters", {{"pointerType", "mouse"}}},
                                         {"actions", actions}}}));
}

bool webdriver_session::ended() {
    // Ended means the canvas with id screen is hidden and the new-game button shows; both must
    // exist.
    constexpr std::string_view state = R"js((() => {
        const canvas = document.getElementById('screen');
        const button = document.getElementById('new-game');
        return !!canvas && canvas.hidden && !!button && !button.hidden;
    })())js";
    if (wait_until(state, std::chrono::seconds(8))) return true;
    ADD_FAILURE() << "the page has not ended";
    return false;
}

std::set<std::uint32_t> webdriver_session::colours_on_screen() {
    std::optional<std::string> png = screenshot();
    // With no screenshot the set is empty rather than a failure.
    return png ? colours_in_png(base64_decode(*png)) : std::set<std::uint32_t>{};
}

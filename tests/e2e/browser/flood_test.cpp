// Keys faster than the game reads them: the ring keeps the newest 15, and a
// flood of 10,000 presses leaves the page responsive.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

// Times in the page's clock: each key press, and each oscillator's start.
constexpr std::string_view record_times = R"js(
window.key_times = [];
window.tone_times = [];
document.addEventListener('keydown', e => key_times.push(performance.now()), true);
(() => {
    const node = window.OscillatorNode && OscillatorNode.prototype;
    if (!node) return;
    const start = node.start;
    node.start = function () {
        tone_times.push(performance.now());
        return start.apply(this, arguments);
    };
})();
)js";

TEST(browser_flood, twenty_keys_during_the_beep_leave_the_newest_15) {
    // The beep holds the game for 250 ms, in which it reads no key.
    const std::string sent = "abcdefghijklmnopqrst";
    page_options options;
    options.scripts = {std::string(record_times)};
    browser_session session(options);
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.press({"Delete"}));
    ASSERT_TRUE(session.wait_until("tone_times.length === 1"));
    ASSERT_TRUE(session.flood(presses_for_text(sent)));
    std::optional<json> inside =
        session.evaluate("key_times[key_times.length - 1] < tone_times[0] + 250");
    ASSERT_TRUE(inside && *inside == true)
        << "the keys did not all arrive during the beep: "
        << session.evaluate("({ keys: key_times, tones: tone_times })").value_or("").dump();
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing(sent.substr(5)).screen()));
}

TEST(browser_flood, ten_thousand_presses_leave_the_page_responsive) {
    // Every window of the presses holds an Esc, which empties the line, and
    // the last press is one: whatever the ring drops, the line ends empty.
    std::vector<keystroke> keys;
    std::vector<keystroke> pattern = presses_for_text("ab");
    pattern.push_back(*named_key("Escape"));
    while (keys.size() + pattern.size() <= 10'000)
        keys.insert(keys.end(), pattern.begin(), pattern.end());
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.flood(keys));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type(right_answer_1));
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

} // namespace

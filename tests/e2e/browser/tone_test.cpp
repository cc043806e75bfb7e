// The editor's beep in the browser: a Web Audio sine of 1000 Hz for 250 ms,
// recorded by wrapping the page's oscillators before its own script runs.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

// Each oscillator started: its type, frequency and the times it was
// scheduled to start and stop, in seconds of its audio context.
constexpr std::string_view record_tones = R"js(
window.recorded_tones = [];
(() => {
    const node = window.OscillatorNode && OscillatorNode.prototype;
    if (!node) return;
    const start = node.start, stop = node.stop;
    node.start = function (when) {
        this.recorded = { type: this.type, frequency: this.frequency.value,
                          start: when || this.context.currentTime, stop: null };
        window.recorded_tones.push(this.recorded);
        return start.apply(this, arguments);
    };
    node.stop = function (when) {
        if (this.recorded) this.recorded.stop = when || this.context.currentTime;
        return stop.apply(this, arguments);
    };
})();
)js";

TEST(browser_tone, delete_at_the_end_sounds_1000_hz_for_250_ms_and_nothing_else_does) {
    page_options options;
    options.scripts = {std::string(record_tones)};
    browser_session session(options);
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type("7"));
    // Silent: Backspace at the start, Delete inside the text.
    ASSERT_TRUE(session.press({"Home", "Backspace", "Delete"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.press({"Delete"}));
    ASSERT_TRUE(session.wait_until("recorded_tones.length > 0 && recorded_tones[0].stop !== null"));
    ASSERT_TRUE(session.type("7"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("7").screen()));
    std::optional<json> tones = session.evaluate("recorded_tones");
    ASSERT_TRUE(tones && tones->size() == 1) << (tones ? tones->dump() : "no tones");
    const json& tone = (*tones)[0];
    EXPECT_EQ(tone["type"], "sine");
    EXPECT_NEAR(tone["frequency"].get<double>(), 1000.0, 0.5);
    EXPECT_NEAR(tone["stop"].get<double>() - tone["start"].get<double>(), 0.25, 0.002);
}

} // namespace

// A page at rest wakes the processor only for the editor's poll, and a
// hidden tab presents nothing. The page's timer and frame callbacks are
// counted by wrapping them before its script runs.
#include "e2e/browser/harness/browser_session.hpp"
#include "e2e/browser/harness/wake_ups.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

page_options counted() {
    page_options options;
    options.scripts = {std::string(count_wake_ups)};
    return options;
}

TEST(browser_rest, at_the_prompt_the_page_wakes_no_more_than_the_editors_poll_needs) {
    // The editor polls every 25 ms: 40 a second, and no display frame.
    constexpr int seconds = 5;
    browser_session session(counted());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.evaluate("wake_ups = { timers: 0, frames: 0, puts: 0 }; true"));
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    json woke = session.evaluate("wake_ups").value_or(json::object());
    EXPECT_LE(woke.value("timers", 1000) + woke.value("frames", 1000), 45 * seconds) << woke.dump();
    EXPECT_EQ(woke.value("puts", -1), 0) << woke.dump();
}

// The tab hidden as a browser hides it: document.hidden and the event.
constexpr std::string_view hide = R"js((() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    wake_ups = { timers: 0, frames: 0, puts: 0 };
    return true;
})())js";

constexpr std::string_view show = R"js((() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
    return !document.hidden;
})())js";

TEST(browser_rest, a_hidden_tab_presents_nothing_and_shown_again_all_that_was_typed) {
    browser_session session(counted());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.evaluate(hide));
    ASSERT_TRUE(session.type("7"));
    // The editor's echo is drawn into the picture's memory; nothing shows it.
    ASSERT_TRUE(session.wait_until("wake_ups.timers >= 40"));
    json woke = session.evaluate("wake_ups").value_or(json::object());
    EXPECT_EQ(woke.value("frames", -1), 0) << woke.dump();
    EXPECT_EQ(woke.value("puts", -1), 0) << woke.dump();
    ASSERT_TRUE(session.evaluate(show));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("7").screen()));
}

} // namespace

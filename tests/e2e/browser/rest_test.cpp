// A page at rest runs no timer and asks for no frame: the program's wait
// resumes from the key's own listener. A hidden tab presents nothing. The page's timer and frame
// callbacks are counted by wrapping them before its script runs.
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

TEST(browser_rest, at_the_prompt_the_page_runs_no_timer_and_asks_for_no_frame) {
    constexpr int seconds = 5;
    browser_session session(counted());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.evaluate("wake_ups = { timers: 0, frames: 0, puts: 0 }; true"));
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    json woke = session.evaluate("wake_ups").value_or(json::object());
    EXPECT_EQ(woke.value("timers", -1), 0) << woke.dump();
    EXPECT_EQ(woke.value("frames", -1), 0) << woke.dump();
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
    // The editor's echo is drawn into the picture's memory as the key's
    // listener resumes the program, before the page runs the next task
    // (this evaluation); nothing shows it.
    json woke = session.evaluate("wake_ups").value_or(json::object());
    EXPECT_EQ(woke.value("frames", -1), 0) << woke.dump();
    EXPECT_EQ(woke.value("puts", -1), 0) << woke.dump();
    ASSERT_TRUE(session.evaluate(show));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("7").screen()));
}

} // namespace

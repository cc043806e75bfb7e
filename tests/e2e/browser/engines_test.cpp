// The whole game in the other engines players meet: Firefox ESR over
// WebDriver BiDi and WebKitGTK (the engine of every iPhone browser) over
// classic WebDriver, with the key events each browser makes of the
// protocol's key actions: every level right, ■ included, the end, a new
// game from there and a wrong answer, edited first, that ends it; the
// picture crisp.
#include "e2e/browser/harness/firefox.hpp"
#include "e2e/browser/harness/webkit.hpp"

#include <gtest/gtest.h>

namespace {

const std::set<std::uint32_t> black_and_white = {0x000000, 0xFFFFFF};

// From the level-1 clue on.
template <class session_type>
void play_to_the_end_and_lose_a_new_game(session_type& session) {
    ASSERT_TRUE(play_right_up_to(session, 4));
    EXPECT_EQ(session.colours_on_screen(), black_and_white);
    ASSERT_TRUE(session.press({"Return"}));
    ASSERT_TRUE(session.ended());
    ASSERT_TRUE(session.click("#new-game"));
    ASSERT_TRUE(session.wait_until("window.raetsel_ready === true"));
    ASSERT_TRUE(pass_greeting(session));
    ASSERT_TRUE(session.type("89"));
    ASSERT_TRUE(session.press({"ArrowLeft", "Backspace", "End"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("9").screen()));
    ASSERT_TRUE(session.press({"Backspace"}));
    ASSERT_TRUE(session.type("8"));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder rebuked = level_clue(1);
    ASSERT_TRUE(session.expect_screen(rebuked.answered("8").line(rebuke).screen()));
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.ended());
}

TEST(browser_firefox, plays_the_whole_game_without_a_console_error) {
    firefox_session session;
    ASSERT_TRUE(pass_greeting(session));
    play_to_the_end_and_lose_a_new_game(session);
    EXPECT_EQ(session.page_errors(), "");
}

// WebKit refuses the screen wake lock until the player's first key.
TEST(browser_webkit, plays_the_whole_game_and_keeps_the_screen_on_from_the_first_key) {
    webkit_session session;
    ASSERT_TRUE(pass_greeting(session));
    EXPECT_TRUE(
        session.wait_until("!!Module.raetsel_wake_lock && !Module.raetsel_wake_lock.released"));
    play_to_the_end_and_lose_a_new_game(session);
}

} // namespace

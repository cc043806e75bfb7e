// The whole game in the browser's page: every level right, each level
// wrong, and the end, which closes the picture and offers a new game.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

// The last key press of a game: the page closes its picture and offers a
// new game.
void expect_end_after_key(browser_session& session) {
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(session.ended());
}

TEST(browser_play, all_four_levels_right_and_a_new_game_from_the_end) {
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(play_right_up_to(session, 4));
    expect_end_after_key(session);
    ASSERT_TRUE(session.click("#new-game"));
    ASSERT_TRUE(session.expect_screen(greeting().screen(), page_wait));
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

struct wrong_case {
    const char* name;
    int level;
    std::vector<std::string> keys; // typed after the level's clue
    std::string shown;             // the bytes the editor shows
};

void PrintTo(const wrong_case& c, std::ostream* out) {
    *out << c.name;
}

class wrong_answers : public ::testing::TestWithParam<wrong_case> {};

TEST_P(wrong_answers, are_rebuked_below_the_answer_and_end_the_game) {
    const wrong_case& c = GetParam();
    browser_session session;
    ASSERT_TRUE(reach_level(session, c.level));
    ASSERT_TRUE(session.press(c.keys));
    ASSERT_TRUE(session.expect_screen(level_clue(c.level).editing(c.shown).screen()));
    ASSERT_TRUE(session.press({"Enter"}));
    screen_builder judged = level_clue(c.level);
    judged.answered(c.shown);
    if (c.level == 4)
        for (std::string_view line : last_level_rebuke) judged.line(line);
    else
        judged.line(rebuke);
    ASSERT_TRUE(session.expect_screen(judged.screen()));
    expect_end_after_key(session);
}

const wrong_case wrong_cases[] = {
    {"level_1", 1, {"8"}, "8"},
    {"level_2_one_short", 2, {"W", "O", "R", "M"}, "WORM"},
    {"level_3_one_too_many", 3, {"d", "i", "v", "i"}, "divi"},
    {"level_4_one_square_short", 4, {"#", "U25A0"}, "#\xFE"},
};

INSTANTIATE_TEST_SUITE_P(each_level, wrong_answers, ::testing::ValuesIn(wrong_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

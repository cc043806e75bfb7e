// Keys of another layout reaching the game's line editor as a Wayland
// client: the German layout's letters, its AltGr level and dead keys.
#include "e2e/harness/sway_session.hpp"
#include "e2e/harness/wayland_keyboard.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

// Keys pressed on the German keyboard, and the line the editor then shows.
struct german_step {
    const char* what;
    std::vector<std::string> keys;
    std::string shown;
};

TEST(wayland_keyboard, a_german_layout_gives_its_letters_in_code_page_437) {
    sway_session session;
    ASSERT_TRUE(reach_level(session, 1));
    wayland_keyboard german(session.display().socket(), "de");
    ASSERT_TRUE(german.ready());
    const german_step steps[] = {
        {"a umlaut", {"adiaeresis"}, "\x84"},
        {"sharp s", {"ssharp"}, "\x84\xE1"},
        {"Shift gives the capital umlaut", {"Adiaeresis"}, "\x84\xE1\x8E"},
        {"AltGr+Q", {"ISO_Level3_Shift+q"}, "\x84\xE1\x8E@"},
        {"dead acute, then e", {"dead_acute", "e"}, "\x84\xE1\x8E@\x82"},
        {"dead circumflex, then a", {"dead_circumflex", "a"}, "\x84\xE1\x8E@\x82\x83"},
    };
    for (const german_step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(german.press(step.keys));
        ASSERT_TRUE(session.expect_screen(level_clue(1).editing(step.shown).screen()));
    }
}

} // namespace

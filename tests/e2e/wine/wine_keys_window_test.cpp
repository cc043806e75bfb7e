// The Windows game's keyboard on a German layout and with control keys, and
// its full screen, under Wine.
#include "e2e/wine/wine_session.hpp"

#include "e2e/harness/full_screen_view.hpp"
#include "riddle/screens.hpp"

#include <gtest/gtest.h>
// After gtest: its names clash with Xlib's macros.
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

// One thing pressed or typed, and the line the editor then shows.
struct key_step {
    // Names the step in SCOPED_TRACE, so a failed screen check tells which step went wrong.
    const char* what;
    // Typed as text first; an empty string types nothing.
    std::string typed;
    // Pressed by name after the typed text; an empty list presses nothing.
    std::vector<std::string> keys;
    // The whole answer line expected after this step, not just what the step added, so each step
    // repeats the line before it.
    std::string shown;
};

// Steps build on one another in level 1's editor; each one's screen must match before the next is
// typed.
void play_key_steps(wine_session& session, const std::vector<key_step>& steps) {
    for (const key_step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(session.type(step.typed));
        ASSERT_TRUE(session.press(step.keys));
        screen_builder screen = level_clue(1);
        ASSERT_TRUE(session.expect_screen(screen.editing(step.shown).screen()));
    }
}

// The typed letters and the keys the German layout has must reach the editor as the bytes in the
// shown strings; the dead acute only gives a character together with the e after it.
TEST(wine_keyboard, a_german_layout_gives_its_letters_in_code_page_437) {
    game_options options = wine_session::with_window_manager();
    options.display.keyboard_layout = "de";
    wine_session session(options);
    ASSERT_TRUE(reach_level(session, 1));
    play_key_steps(session, {
                                {"a umlaut", "ä", {}, "\x84"},
                                {"sharp s", "ß", {}, "\x84\xE1"},
                                {"AltGr+Q", "", {"ISO_Level3_Shift+q"}, "\x84\xE1@"},
                                {"z on the German key", "z", {}, "\x84\xE1@z"},
                                {"dead acute, then e", "", {"dead_acute", "e"}, "\x84\xE1@z\x82"},
                            });
}

// Every key here is handled by the code it sends: Ctrl+H deletes like Backspace and Ctrl+M enters
// like Return.
TEST(wine_keyboard, control_and_shifted_keys_act_by_their_codes) {
    wine_session session;
    ASSERT_TRUE(reach_level(session, 1));
    // The Tab moves ab to a tab stop eight columns in, six spaces after it, and Ctrl+H takes one
    // of those back, leaving five.
    play_key_steps(session,
                   {
                       {"letters", "ab", {}, "ab"},
                       // 0x0FFF, which the editor ignores, then a Tab
                       {"Shift+Tab", "", {"shift+Tab"}, "ab      "},
                       {"Ctrl+H", "", {"ctrl+h"}, "ab     "},
                       {"keys the editor ignores",
                        "",
                        {"Insert", "Prior", "Next", "F1", "F10", "ctrl+b", "Up", "alt+x"},
                        "ab     "},
                       {"modifiers alone", "", {"Shift_L", "Control_L", "Alt_L"}, "ab     "},
                   });
    // The answer ab with five spaces is wrong, so Ctrl+M must bring the rebuke under it.
    ASSERT_TRUE(session.press({"ctrl+m"}));
    screen_builder judged = level_clue(1);
    EXPECT_TRUE(session.expect_screen(judged.answered("ab     ").line(rebuke).screen()));
}

constexpr auto settle_wait = std::chrono::seconds(8);

// Polls the check every 20 ms; it gives false only once the check still fails after 8 seconds have
// passed.
template <class F>
bool eventually(F check) {
    auto deadline = std::chrono::steady_clock::now() + settle_wait;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The whole display shows the greeting at a whole scale, centred, with
// nothing lit around it: no frame, no other window.
bool greeting_fills_the_display(Display* display, std::string& difference) {
    // Grabs the whole root window at the display's size, so a frame or any other window also
    // counts against the match.
    int screen = DefaultScreen(display);
    std::optional<picture> whole =
        grab_window(display, DefaultRootWindow(display), DisplayWidth(display, screen),
                    DisplayHeight(display, screen));
    // On a failed grab, difference keeps whatever it held before.
    if (!whole) return false;
    // The same file is written over on each call, so it keeps the last grab.
    save_png(*whole, artefact_folder() / "display.png");
    difference = full_screen_difference(view_full_screen(*whole), greeting().screen());
    return difference.empty();
}

TEST(wine_window, alt_enter_goes_full_screen_and_back) {
    wine_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    Display* display = session.display().connection();
    std::string difference;
    // The window must start framed, or the later full-screen check would prove nothing.
    ASSERT_FALSE(greeting_fills_the_display(display, difference)) << "full screen from the start";

    ASSERT_TRUE(session.press({"alt+Return"}));
    EXPECT_TRUE(eventually([&] { return greeting_fills_the_display(display, difference); }))
        << difference;
    session.screenshot("windows_full_screen");

    ASSERT_TRUE(session.press({"alt+Return"}));
    // Both conditions must hold together: the client area back at the game's own 500 x 400 and the
    // display no longer filled by the greeting.
    EXPECT_TRUE(eventually([&] {
        auto [width, height] = window_size(display, session.window());
        return width == screen_width && height == screen_height &&
               !greeting_fills_the_display(display, difference);
    }));
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
    // Alt+Enter is no key for the game: the greeting still waits.
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

} // namespace

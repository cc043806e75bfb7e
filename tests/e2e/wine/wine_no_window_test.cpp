// Where Windows gives the game no window (no desktop to show it on), it
// writes its texts to standard output and ends at the first wait for a key,
// with status 0, as the page does without its canvas.
#include "e2e/wine/wine_session.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

namespace {

TEST(wine_no_window, the_greeting_goes_to_standard_output_and_the_game_ends_with_status_0) {
    wine_prefix prefix;
    ASSERT_FALSE(prefix.path().empty());
    spawn_options spawn;
    spawn.environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    std::optional<std::string> output =
        command_output({RAETSEL_SOURCE_DIR "/tools/windows/wine-run", prefix.path().string(),
                        RAETSEL_WINDOWS_BUILD "/raetsel.exe"},
                       spawn);
    ASSERT_TRUE(output) << "the game did not end with status 0";
    // Lines end as Windows' text files end them.
    std::string expected;
    for (screen_line line : greeting_screen) (expected += line) += "\r\n";
    EXPECT_EQ(*output, expected);
}

} // namespace

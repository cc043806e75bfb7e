// The terminal variant under a hostile environment: odd QZGFX values and a
// run under valgrind.
#include "game_process.hpp"

#include "riddle/screens.hpp"

#include "support/sanitized_build.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// Both tests feed this same piped input, and both look for praise_after_level(4), so it must play
// that far.
const std::string whole_game = "\n7\n\nworms\n\nDiv\n\n#■■\n\n";

struct environment_case {
    const char* name;
    std::string qzgfx;
};

void PrintTo(const environment_case& c, std::ostream* out) {
    *out << c.name;
}

class odd_qzgfx : public ::testing::TestWithParam<environment_case> {};

// terminal_environment drops DISPLAY and WAYLAND_DISPLAY, so only QZGFX is odd; the game must
// still exit with 0 and print both the greeting and the praise after level 4.
TEST_P(odd_qzgfx, without_a_display_still_plays_the_whole_game_in_the_terminal) {
    process_result run = run_process({RAETSEL_BINARY}, whole_game, {"QZGFX=" + GetParam().qzgfx});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(std::string(greeting_screen[1])), std::string::npos);
    EXPECT_NE(run.output.find(std::string(praise_after_level(4))), std::string::npos);
}

// An empty value, a 100 KiB one, and bytes that are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(abuse, odd_qzgfx,
                         ::testing::Values(environment_case{"empty", ""},
                                           environment_case{"100_kb", std::string(100 * 1024, 'x')},
                                           environment_case{"not_utf8", "\xff\xfe\xc3(\x80sdl"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --error-exitcode=1 turns any error valgrind reports into exit status 1, and
// --errors-for-leak-kinds=definite counts only definite leaks as errors, so status 0 means neither
// was found.
TEST(abuse, a_whole_piped_game_under_valgrind_has_no_errors_and_no_definite_leaks) {
    // Sanitizer builds are skipped, as is a machine where /usr/bin/valgrind cannot be run.
    if (sanitized_build) GTEST_SKIP() << "a sanitizer build cannot run under valgrind";
    if (access("/usr/bin/valgrind", X_OK) != 0) GTEST_SKIP() << "valgrind is not installed";
    process_result run = run_process({"valgrind", "-q", "--error-exitcode=1", "--leak-check=full",
                                      "--errors-for-leak-kinds=definite", RAETSEL_BINARY},
                                     whole_game);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(std::string(praise_after_level(4))), std::string::npos);
}

} // namespace

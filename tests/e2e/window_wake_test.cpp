// The window thread and the main thread asleep between events, in this
// process on an X display of its own. The window thread's sleep has no
// bound here, so a wake-up lost on the way shows as a picture never
// presented or a key wait never ended, which the waits turn into failures.
#include "e2e/harness.hpp"

#include "console/console.hpp"
#include "console/keyboard/keyboard.hpp"
#include "console/window/screen_state.hpp"
#include "console/window/title.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/presentation.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>

namespace {

constexpr std::int32_t beyond_any_test_ms = 24 * 60 * 60 * 1000;
constexpr auto hang_guard = std::chrono::seconds(60);

class window_asleep : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display_.ready()) << display_.error();
        setenv("DISPLAY", display_.name().c_str(), 1);
        setenv("QZGFX", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        presentation_set_wait_bound(beyond_any_test_ms);
        ASSERT_EQ(screen_open(500, 400, 32, 0, 0, 0), 0);
        std::optional<x_window> found =
            wait_for_window(display_.connection(), window_title(), window_wait);
        ASSERT_TRUE(found);
        window_ = *found;
    }
    void TearDown() override {
        screen_close();
        presentation_set_wait_bound(0);
    }

    bool shows(const expected_screen& expected) {
        screen_poll poll = poll_screen(
            [this] { return grab_window(display_.connection(), window_, 500, 400); },
            [] { return true; }, [&](const decoded_screen&) { return expected; }, screen_wait);
        if (!poll.shown) report_screen_failure("the window never showed the screen", poll);
        return poll.shown;
    }

    x_display display_;
    x_window window_ = no_window;
};

// Each line is drawn once the one before is shown, when the window thread
// has gone back to sleep with no event of the display's to come.
TEST_F(window_asleep, rows_drawn_meanwhile_are_presented) {
    screen_builder screen;
    ASSERT_TRUE(shows(screen.screen()));
    for (std::string_view text : {"Erste Zeile", "Zweite Zeile", "Dritte Zeile"}) {
        print_text(byte_string(text), 1);
        ASSERT_TRUE(shows(screen.line(text).screen())) << text;
    }
}

TEST_F(window_asleep, the_close_box_ends_the_key_wait) {
    ASSERT_TRUE(shows(screen_builder().screen()));
    auto waited = std::async(std::launch::async, wait_key);
    send_close_request(display_.connection(), window_);
    bool ended = waited.wait_for(hang_guard) == std::future_status::ready;
    // A key for a wait that missed the close, so that the test can end.
    if (!ended) {
        screen_lock();
        store_key(27);
        screen_unlock(1, 0);
    }
    ASSERT_TRUE(ended) << "the close box never woke the key wait";
    EXPECT_EQ(waited.get(), key_window_close);
}

} // namespace

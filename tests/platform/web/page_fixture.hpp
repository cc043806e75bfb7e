// The screen open on the stand-in page of page_double.js, with the
// program sleeping for real so that the browser's frames run the cycles.
#pragma once

#include "console/console.hpp"
#include "console/keyboard/keyboard.hpp"
#include "console/window/platform.hpp"
#include "console/window/screen_state.hpp"
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// Every code the ring holds, oldest first; leaves it empty.
inline std::vector<std::int32_t> ring() {
    std::vector<std::int32_t> taken;
    screen_lock();
    while (std::int32_t code = take_key()) taken.push_back(code);
    screen_unlock(1, 0);
    return taken;
}

// Long enough for the display frames asked for meanwhile.
inline void let_cycles_run() {
    thread_sleep(40);
}

class web_page_screen : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("QZGFX");
        ring();
        ASSERT_EQ(screen_open(500, 400, 32, 0, 0, 0), 0);
        let_cycles_run();
    }
    void TearDown() override {
        screen_close();
        set_tone_hook(nullptr);
    }
};

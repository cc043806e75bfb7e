// The page on a phone: a tap on the picture brings up the on-screen
// keyboard, whose text arrives as input events and whose Backspace may come
// as nothing but one.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

page_options on_a_phone() {
    page_options options;
    options.touch = true;
    return options;
}

TEST(browser_touch, the_whole_game_plays_by_taps_and_text_input) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(play_right_up_to(session, 4));
    // The field only carries the keyboard's text to the game; nothing stays.
    EXPECT_EQ(session.evaluate("document.getElementById('keys').value"), "");
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(session.ended());
}

TEST(browser_touch, a_composed_letter_counts_once_and_backspace_may_be_an_input_event) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.compose("e"));
    ASSERT_TRUE(session.compose("é"));
    ASSERT_TRUE(session.insert_text("é"));
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("\x82x").screen()));
    ASSERT_TRUE(session.delete_backward_by_input());
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("\x82").screen()));
    ASSERT_TRUE(session.delete_backward_by_input());
    ASSERT_TRUE(session.press({"Backspace"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type("7"));
    ASSERT_TRUE(session.press({"Enter"}));
    EXPECT_TRUE(expect_praised(session, 1, "7"));
}

// The picture's width on the page in device pixels, and the page's.
constexpr std::string_view picture_layout = R"js((() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    return { left: r.left * ratio, width: r.width * ratio, top: r.top * ratio,
             height: r.height * ratio, page_width: window.innerWidth * ratio,
             page_height: window.innerHeight * ratio };
})())js";

// Whether the picture shows at scale device pixels per pixel, within the
// page, centred, starting on a whole device pixel. Layout rounds to 1/64 of
// a CSS pixel, which is what the tolerance allows.
std::string laid_out_at(int scale) {
    return "(l => Math.abs(l.width - " + std::to_string(500 * scale) +
           ") < 0.05 && Math.abs(l.height - " + std::to_string(400 * scale) +
           ") < 0.05 && l.left >= 0 && l.left + l.width <= l.page_width + 0.05 && "
           "Math.abs(l.left - (l.page_width - l.width) / 2) <= 1 && "
           "Math.abs(l.left - Math.round(l.left)) < 0.05)(" +
           std::string(picture_layout) + ")";
}

TEST(browser_phone, the_picture_fits_the_width_at_whole_device_pixels_upright_and_turned) {
    // 390 x 844 CSS pixels at 3 device pixels each: 1170 device pixels wide,
    // room for twice the picture's 500; turned, the height allows twice its 400.
    struct orientation {
        int width, height;
    };
    browser_session session;
    ASSERT_TRUE(session.ready());
    for (orientation o : {orientation{390, 844}, orientation{844, 390}}) {
        ASSERT_TRUE(session.call("Emulation.setDeviceMetricsOverride", {{"width", o.width},
                                                                        {"height", o.height},
                                                                        {"deviceScaleFactor", 3},
                                                                        {"mobile", true}}));
        EXPECT_TRUE(session.wait_until(laid_out_at(2), page_screen_wait))
            << o.width << " x " << o.height << ": "
            << session.evaluate(picture_layout).value_or("").dump();
    }
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

} // namespace

// The picture's layout. On a 390 x 844 phone at 3 device pixels per CSS
// pixel: as large as the screen allows and crisp, a pinch-zoom that stays
// the player's, and the prompt in view while typing when the visual
// viewport is smaller than the page (zoomed in, or the on-screen keyboard
// up). On desktop screens: whole scales in device pixels.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

struct screen_size {
    int width, height;
};

constexpr screen_size upright{390, 844};
constexpr screen_size turned{844, 390};

bool show_on(browser_session& session, screen_size size, double ratio, bool mobile) {
    return session
        .call("Emulation.setDeviceMetricsOverride", {{"width", size.width},
                                                     {"height", size.height},
                                                     {"deviceScaleFactor", ratio},
                                                     {"mobile", mobile}})
        .has_value();
}

bool hold_phone(browser_session& session, screen_size size) {
    return show_on(session, size, 3, true);
}

bool zoom(browser_session& session, double scale) {
    return session.call("Emulation.setPageScaleFactor", {{"pageScaleFactor", scale}}) &&
           session.wait_until("Math.abs(visualViewport.scale - " + std::to_string(scale) +
                              ") < 0.01");
}

// The picture's box and the visual viewport, in CSS pixels of the layout
// viewport, and the width the page laid the picture out at.
constexpr std::string_view picture_layout = R"js((() => {
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    const v = visualViewport;
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             laid_out: canvas.style.width, scale: v.scale,
             view: [v.offsetLeft, v.offsetTop, v.width, v.height],
             page: [document.documentElement.clientWidth, document.documentElement.clientHeight] };
})())js";

json layout(browser_session& session) {
    return session.evaluate(picture_layout).value_or(json::object());
}

// The picture fills the page's width or height, whichever binds, within
// a CSS pixel.
std::string fills(screen_size size) {
    return "(l => Math.abs(Math.max(l.width / " + std::to_string(size.width) + ", l.height / " +
           std::to_string(size.height) +
           ") - 1) < 0.01 && l.left >= -0.01 && l.top >= -0.01 && "
           "l.left + l.width <= l.page[0] + 0.01 && l.top + l.height <= l.page[1] + 0.01)(" +
           std::string(picture_layout) + ")";
}

// The colours of a grab of the whole page as the screen shows it.
std::set<std::uint32_t> colours_on_screen(browser_session& session) {
    std::optional<json> shot = session.call("Page.captureScreenshot", {{"format", "png"}});
    if (!shot) return {};
    return colours_in_png(base64_decode((*shot)["data"].get<std::string>()));
}

// Whether the cell of the cursor mark on the picture lies inside the
// visual viewport.
bool cursor_in_view(browser_session& session) {
    std::optional<decoded_screen> screen = session.screen();
    if (!screen || screen->cursor_marks.size() != 1) return false;
    cell_position cursor = screen->cursor_marks[0];
    json l = layout(session);
    double cell = 8 * l["width"].get<double>() / screen_width;
    double left = l["left"].get<double>() + (cursor.column - 1) * cell;
    double top = l["top"].get<double>() + (cursor.row - 1) * cell;
    const json& v = l["view"];
    double tolerance = 0.5;
    bool inside = left >= v[0].get<double>() - tolerance && top >= v[1].get<double>() - tolerance &&
                  left + cell <= v[0].get<double>() + v[2].get<double>() + tolerance &&
                  top + cell <= v[1].get<double>() + v[3].get<double>() + tolerance;
    if (!inside)
        ADD_FAILURE() << "the cursor's cell (" << cursor.column << ", " << cursor.row
                      << ") is out of view: " << l.dump();
    return inside;
}

page_options on_a_phone() {
    page_options options;
    options.touch = true;
    return options;
}

TEST(browser_phone, the_picture_fills_the_screen_crisp_upright_and_turned) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(session.ready());
    for (screen_size size : {upright, turned}) {
        ASSERT_TRUE(hold_phone(session, size));
        EXPECT_TRUE(session.wait_until(fills(size), page_screen_wait))
            << size.width << " x " << size.height << ": " << layout(session).dump();
        ASSERT_TRUE(session.expect_screen(greeting().screen()));
        EXPECT_EQ(colours_on_screen(session), (std::set<std::uint32_t>{0x000000, 0xFFFFFF}))
            << size.width << " x " << size.height << ": not crisp";
    }
}

// A zoom of 2.5 makes the picture 2.5 times as large on the screen; the page
// lays nothing out again, and typing brings the prompt into view.
TEST(browser_phone, a_zoom_stays_and_the_prompt_is_in_view_while_typing) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(hold_phone(session, upright));
    ASSERT_TRUE(session.wait_until(fills(upright), page_screen_wait)) << layout(session).dump();
    ASSERT_TRUE(reach_level(session, 1));
    json before = layout(session);
    ASSERT_TRUE(zoom(session, 2.5));
    ASSERT_TRUE(session.type("123"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("123").screen()));
    json after = layout(session);
    EXPECT_EQ(after["laid_out"], before["laid_out"]);
    EXPECT_GE(after["width"].get<double>() * after["scale"].get<double>(),
              2 * before["width"].get<double>() * before["scale"].get<double>())
        << before.dump() << "\n"
        << after.dump();
    EXPECT_TRUE(cursor_in_view(session));
    ASSERT_TRUE(session.press({"Backspace", "Backspace", "Backspace"}));
    ASSERT_TRUE(session.type(right_answer_1));
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(expect_praised(session, 1, right_answer_1));
}

// Turned, with the on-screen keyboard up, the visual viewport is about 200
// CSS pixels tall: here a zoom of 2 makes it so. The picture keeps its size.
TEST(browser_phone, turned_with_a_short_visual_viewport_the_prompt_is_in_view) {
    browser_session session(on_a_phone());
    ASSERT_TRUE(hold_phone(session, turned));
    ASSERT_TRUE(session.wait_until(fills(turned), page_screen_wait)) << layout(session).dump();
    ASSERT_TRUE(reach_level(session, 1));
    json before = layout(session);
    ASSERT_TRUE(zoom(session, 2));
    ASSERT_TRUE(session.type("1234"));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("1234").screen()));
    EXPECT_EQ(layout(session)["laid_out"], before["laid_out"]);
    EXPECT_TRUE(cursor_in_view(session));
}

struct desktop_case {
    screen_size window;
    double ratio;
    int device_width; // the picture's width in device pixels
};

// Below 2 device pixels to the CSS pixel the largest whole scale that fits,
// counted in device pixels.
TEST(browser_desktop, the_picture_takes_the_largest_whole_scale_in_device_pixels) {
    const desktop_case cases[] = {
        {{1280, 720}, 1, 500},    // 720 / 400 allows 1.8
        {{1100, 900}, 1, 1000},   // 2.2 by the width, 2.25 by the height
        {{1280, 720}, 1.5, 1000}, // 1080 device pixels tall allow 2.7
        {{400, 300}, 1, 375},     // smaller than the picture: fits as it can
    };
    browser_session session;
    ASSERT_TRUE(session.ready());
    for (const desktop_case& c : cases) {
        ASSERT_TRUE(show_on(session, c.window, c.ratio, false));
        std::string width = "l.width * devicePixelRatio";
        EXPECT_TRUE(session.wait_until("(l => Math.abs(" + width + " - " +
                                           std::to_string(c.device_width) + ") < 0.05)(" +
                                           std::string(picture_layout) + ")",
                                       page_screen_wait))
            << c.window.width << " x " << c.window.height << " at " << c.ratio << ": "
            << layout(session).dump();
    }
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

} // namespace

// The game's own window on a real X server: its geometry, full screen,
// minimising, the back-end passes, the fall-back to the terminal, and the
// ways the process ends.
#include "e2e/harness.hpp"
#include "e2e/harness/full_screen_view.hpp"

#include "riddle/screens.hpp"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
// Xlib's macros that the test framework's expansions trip over.
#undef Bool
#undef Status
#undef None

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

namespace {

constexpr auto settle_wait = std::chrono::seconds(8);

// Polls until check holds or settle_wait passes; whether it held.
template <typename F>
bool eventually(F check) {
    auto deadline = std::chrono::steady_clock::now() + settle_wait;
    while (!check()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct geometry {
    int x = 0, y = 0, width = 0, height = 0;      // of the client area, on the root window
    int left = 0, right = 0, top = 0, bottom = 0; // the frame around it
};

std::vector<long> cardinals(Display* display, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 16, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return values;
}

geometry geometry_of(Display* display, Window window) {
    geometry g;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return g;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    std::vector<long> frame = cardinals(display, window, "_NET_FRAME_EXTENTS");
    if (frame.size() == 4) {
        g.left = static_cast<int>(frame[0]);
        g.right = static_cast<int>(frame[1]);
        g.top = static_cast<int>(frame[2]);
        g.bottom = static_cast<int>(frame[3]);
    }
    return g;
}

std::pair<int, int> display_size(Display* display) {
    return {DisplayWidth(display, DefaultScreen(display)),
            DisplayHeight(display, DefaultScreen(display))};
}

// The window with its frame stands in the middle of the display, to the
// pixel that halving leaves over.
bool centred(Display* display, const geometry& g) {
    auto [width, height] = display_size(display);
    int outer_x = g.x - g.left, outer_y = g.y - g.top;
    int outer_width = g.width + g.left + g.right, outer_height = g.height + g.top + g.bottom;
    return std::abs(outer_x - (width - outer_width) / 2) <= 1 &&
           std::abs(outer_y - (height - outer_height) / 2) <= 1;
}

bool windowed_and_centred(game_session& session) {
    Display* display = session.display().connection();
    geometry g = geometry_of(display, session.window());
    return g.width == screen_width * session.scale() &&
           g.height == screen_height * session.scale() && centred(display, g);
}

std::string describe(const geometry& g) {
    return std::to_string(g.width) + " x " + std::to_string(g.height) + " at " +
           std::to_string(g.x) + ", " + std::to_string(g.y) + ", frame " + std::to_string(g.left) +
           "/" + std::to_string(g.right) + "/" + std::to_string(g.top) + "/" +
           std::to_string(g.bottom);
}

// A desktop at a density: Xft.dpi in the server's resources, the whole
// scale the window is expected at, and the scale that full screen has on the
// display.
struct desktop_case {
    bool window_manager;
    int dpi; // 0: the server's default, no resources
    int width, height;
    int scale, full_screen_scale;
};

class with_and_without_window_manager : public ::testing::TestWithParam<desktop_case> {
  protected:
    game_options options() const {
        game_options o;
        o.display.window_manager = GetParam().window_manager;
        o.display.dpi = GetParam().dpi;
        o.display.width = GetParam().width;
        o.display.height = GetParam().height;
        o.scale = GetParam().scale;
        return o;
    }
};

std::string desktop_name(const ::testing::TestParamInfo<desktop_case>& info) {
    std::string name = info.param.window_manager ? "openbox" : "no_window_manager";
    if (info.param.dpi) name += "_at_" + std::to_string(info.param.dpi) + "_dpi";
    return name;
}

TEST_P(with_and_without_window_manager, the_window_is_500_by_400_centred_and_black_but_for_text) {
    game_session session(options());
    // Found by its title, with a client area of 500 x 400 game pixels.
    ASSERT_TRUE(session.ready());
    Display* display = session.display().connection();
    EXPECT_TRUE(eventually([&] { return windowed_and_centred(session); }))
        << describe(geometry_of(display, session.window()));
    // The whole screen compared: stray colours and lit pixels in the strip
    // right of the last column count as differences.
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

std::optional<full_screen_view> view_full_screen(Display* display, Window window) {
    auto [width, height] = display_size(display);
    std::optional<picture> whole = grab_window(display, window, width, height);
    if (!whole) return std::nullopt;
    return view_full_screen(*whole);
}

bool shows_full_screen(Display* display, Window window) {
    auto [width, height] = display_size(display);
    geometry g = geometry_of(display, window);
    return g.x == 0 && g.y == 0 && g.width == width && g.height == height;
}

TEST_P(with_and_without_window_manager, alt_enter_goes_full_screen_and_back) {
    game_session session(options());
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    Display* display = session.display().connection();

    ASSERT_TRUE(session.press({"alt+Return"}));
    ASSERT_TRUE(eventually([&] { return shows_full_screen(display, session.window()); }))
        << describe(geometry_of(display, session.window()));
    std::string difference = "no picture of the window";
    bool shown = eventually([&] {
        std::optional<full_screen_view> view = view_full_screen(display, session.window());
        if (view) difference = full_screen_difference(*view, greeting().screen());
        return view && difference.empty();
    });
    session.screenshot("full_screen");
    EXPECT_TRUE(shown) << difference;
    std::optional<full_screen_view> view = view_full_screen(display, session.window());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->scale, GetParam().full_screen_scale);

    ASSERT_TRUE(session.press({"alt+Return"}));
    EXPECT_TRUE(eventually([&] { return windowed_and_centred(session); }))
        << describe(geometry_of(display, session.window()));
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
    // Alt+Enter is no key for the game: the greeting still waits.
    ASSERT_TRUE(session.press({"Return"}));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
}

// 144 dpi is 150 %: whole scales round halves up. On 1920 x 1200 full
// screen is 3 times, the most that fits.
INSTANTIATE_TEST_SUITE_P(window, with_and_without_window_manager,
                         ::testing::Values(desktop_case{false, 0, 1024, 768, 1, 1},
                                           desktop_case{true, 0, 1024, 768, 1, 1},
                                           desktop_case{false, 192, 1920, 1200, 2, 3},
                                           desktop_case{true, 192, 1920, 1200, 2, 3},
                                           desktop_case{true, 144, 1920, 1200, 2, 3}),
                         desktop_name);

// Where a top-level window stood each time the server reported it placed,
// from the moment it was mapped on: x and y on the root window.
struct placement {
    x_window window;
    int x, y;
};

// Records every placement of a top-level window from now on, on a
// connection of its own.
class placement_log {
  public:
    explicit placement_log(const x_display& display)
        : connection_(connect_display(display.name())) {
        if (!connection_) return;
        XSelectInput(connection_.get(), DefaultRootWindow(connection_.get()),
                     SubstructureNotifyMask);
        XSync(connection_.get(), False);
    }
    bool ready() const { return connection_ != nullptr; }

    // Reads what the server has reported so far.
    void read() {
        Display* display = connection_.get();
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == CreateNotify)
                placed_at_[e.xcreatewindow.window] = {e.xcreatewindow.x, e.xcreatewindow.y};
            if (e.type == ConfigureNotify)
                placed(e.xconfigure.window, e.xconfigure.x, e.xconfigure.y);
            if (e.type == MapNotify) mapped(e.xmap.window);
        }
    }
    std::vector<placement> placements_of(x_window window) const {
        std::vector<placement> result;
        std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(result),
                     [&](const placement& p) { return p.window == window; });
        return result;
    }

  private:
    void placed(x_window window, int x, int y) {
        placed_at_[window] = {x, y};
        if (mapped_.contains(window)) shown_.push_back({window, x, y});
    }
    void mapped(x_window window) {
        mapped_.insert(window);
        auto [x, y] = placed_at_[window];
        shown_.push_back({window, x, y});
    }

    display_connection connection_;
    std::map<x_window, std::pair<int, int>> placed_at_;
    std::set<x_window> mapped_;
    std::vector<placement> shown_;
};

// The top-level window that holds window: the window manager's frame.
x_window top_level_of(Display* display, x_window window) {
    Window root = DefaultRootWindow(display);
    for (;;) {
        Window parent_root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &parent_root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

TEST(window, under_a_window_manager_the_frame_is_shown_centred_and_never_moves) {
    std::optional<game_session> session; // its display outlives the log's connection
    std::optional<placement_log> log;
    game_options options;
    options.display.window_manager = true;
    options.before_start = [&](const x_display& display) { log.emplace(display); };
    session.emplace(options);
    ASSERT_TRUE(session->ready());
    ASSERT_TRUE(log && log->ready());
    // A late move comes within a few cycles of the window being shown.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    log->read();
    Display* connection = session->display().connection();
    x_window frame = top_level_of(connection, session->window());
    geometry g = geometry_of(connection, session->window());
    ASSERT_TRUE(centred(connection, g)) << describe(g);
    std::vector<placement> shown = log->placements_of(frame);
    ASSERT_FALSE(shown.empty()) << "the frame was never mapped";
    for (const placement& p : shown)
        EXPECT_TRUE(p.x == g.x - g.left && p.y == g.y - g.top)
            << "the frame stood at " << p.x << ", " << p.y << " while shown; it ends at "
            << g.x - g.left << ", " << g.y - g.top;
}

TEST(window, minimising_and_restoring_shows_the_whole_picture_again) {
    game_options options;
    options.display.window_manager = true;
    game_session session(options);
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(pass_greeting(session));
    ASSERT_TRUE(session.type("WOR"));
    std::string id = std::to_string(session.window());
    ASSERT_EQ(session.display().run({"xdotool", "windowminimize", "--sync", id}), 0);
    ASSERT_TRUE(focus_window(session.display(), session.window()));
    EXPECT_TRUE(session.expect_screen(level_clue(1).editing("WOR").screen()));
}

TEST(window, losing_the_x_connection_ends_the_game_without_a_hang) {
    game_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    Display* display = session.display().connection();
    // What the game sees when the server goes: its connection closed.
    XKillClient(display, session.window());
    XSync(display, False);
    EXPECT_EQ(session.wait_exit(), 1);
}

struct qzgfx_case {
    const char* name;
    const char* value;
};

class qzgfx_naming_another_back_end : public ::testing::TestWithParam<qzgfx_case> {};

TEST_P(qzgfx_naming_another_back_end, still_opens_the_x_window) {
    game_options options;
    options.environment = {{"QZGFX", GetParam().value}};
    game_session session(options);
    ASSERT_TRUE(session.ready());
    EXPECT_TRUE(session.expect_screen(greeting().screen()));
}

INSTANTIATE_TEST_SUITE_P(window, qzgfx_naming_another_back_end,
                         ::testing::Values(qzgfx_case{"wayland", "wayland"},
                                           qzgfx_case{"kmsdrm_upper_case", "KMSDRM"},
                                           qzgfx_case{"x11_upper_case", "X11"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(window, qzgfx_null_keeps_the_screen_in_memory_with_no_window) {
    x_display display;
    ASSERT_TRUE(display.ready()) << display.error();
    spawn_options spawn;
    spawn.environment = display.environment();
    spawn.environment.emplace_back("QZGFX", "Null");
    spawn.quiet = true;
    child_process game({RAETSEL_BINARY}, spawn);
    // It waits for a key no one can press: still running, and windowless.
    EXPECT_FALSE(wait_for_window(display.connection(), game_title, std::chrono::seconds(2)));
    EXPECT_TRUE(game.running());
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(window, without_a_display_the_game_plays_in_the_terminal) {
    std::filesystem::path out = artefact_folder() / "terminal.txt";
    spawn_options spawn;
    spawn.environment = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QZGFX", std::nullopt}};
    // Standard input at its end: the greeting's key wait ends the game.
    std::optional<int> status = run_command(
        {"sh", "-c", std::string("exec \"$0\" > \"$1\" 2>&1"), RAETSEL_BINARY, out.string()},
        spawn);
    EXPECT_EQ(status, 0) << file_text(out);
    EXPECT_NE(file_text(out).find("Hallo und herzlich willkommen"), std::string::npos)
        << file_text(out);
}

} // namespace

// What the game in its window meets from outside: a flood of keys, a
// window switched about while it is typed into, signals, an X server that
// goes away, odd program paths, and a whole game under valgrind.
#include "e2e/harness.hpp"

#include "riddle/screens.hpp"

#include "support/sanitized_build.hpp"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// Xlib's macros that the test framework's expansions trip over.
#undef Bool
#undef Status
#undef None

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A pseudo-terminal for the game to be started from, as from a shell.
class pseudo_terminal {
  public:
    pseudo_terminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        if (const char* name = ptsname(master_)) slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    pseudo_terminal(const pseudo_terminal&) = delete;
    pseudo_terminal& operator=(const pseudo_terminal&) = delete;
    ~pseudo_terminal() {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    bool ready() const { return slave_ >= 0; }
    int slave() const { return slave_; }
    // The terminal's modes, as `stty -g` would show them.
    std::string modes() const {
        termios t{};
        if (tcgetattr(slave_, &t) != 0) return "unreadable";
        std::string text = std::to_string(t.c_iflag) + ":" + std::to_string(t.c_oflag) + ":" +
                           std::to_string(t.c_cflag) + ":" + std::to_string(t.c_lflag);
        for (cc_t c : t.c_cc) text += ":" + std::to_string(c);
        return text;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
};

long resident_kilobytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// User and system time of all the process's threads, in clock ticks.
long cpu_ticks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::size_t after_name = text.rfind(')');
    if (after_name == std::string::npos) return -1;
    std::istringstream fields(text.substr(after_name + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

// Polls until the window shows the same cells and the game spends no time
// for a while: it has caught up with what it was sent. The screen alone
// can stand still while the window thread works through a backlog of
// events that no longer fit the key ring.
std::optional<decoded_screen> settled_screen(game_session& session) {
    auto deadline = std::chrono::steady_clock::now() + 60s;
    std::optional<decoded_screen> last = session.screen();
    long ticks = cpu_ticks(session.pid());
    for (int same = 0; same < 5 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
        std::optional<decoded_screen> now = session.screen();
        long now_ticks = cpu_ticks(session.pid());
        // Idle polling costs a tick now and then.
        bool quiet = now_ticks - ticks <= 1;
        same = quiet && now && last && now->rows == last->rows ? same + 1 : 0;
        last = now;
        ticks = now_ticks;
    }
    return last;
}

// Every press and release as fast as XTest takes them, flushed in batches.
void flood_key(Display* display, unsigned int keycode, int presses) {
    for (int n = 1; n <= presses; ++n) {
        XTestFakeKeyEvent(display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(display, keycode, False, CurrentTime);
        if (n % 100 == 0) XFlush(display);
    }
    XSync(display, False);
}

// The flooded key's character, which no clue of levels 1 and 2 shows.
constexpr char flooded = 'q';

// Level n's line of the flooded key, however many presses the editor got.
// Once the prompt has scrolled off, the screen shows only how far the last
// row is filled: any count that pushed the prompt off gives that screen.
expected_screen flooded_line(int level, const decoded_screen& shown) {
    std::size_t visible = 0;
    bool prompt_shown = false;
    for (const std::string& row : shown.rows) {
        visible += static_cast<std::size_t>(std::count(row.begin(), row.end(), flooded));
        prompt_shown = prompt_shown || row.find('>') != std::string::npos;
    }
    std::size_t typed =
        prompt_shown ? visible : visible - answer_prompt.size() + text_columns * text_rows;
    return level_clue(level).editing(std::string(typed, flooded)).screen();
}

// The flood lands in the event queues of SDL and Xlib, which keep what they
// have grown to; a second flood must find room in them. The game is stopped
// while each flood is sent, so that each lands whole: a window thread that
// takes events as they come would otherwise leave part of the room for the
// second flood to grow, as it happens to keep up. After each the editor
// answers as ever.
TEST(key_flood, ten_thousand_presses_leave_the_editor_with_what_arrived) {
    game_session session;
    ASSERT_TRUE(pass_greeting(session));
    int keycode = session.display().keycode_of(std::string(1, flooded));
    ASSERT_NE(keycode, 0);
    const std::string_view answers[] = {right_answer_1, right_answer_2};
    std::vector<long> resident = {resident_kilobytes(session.pid())};
    for (int level = 1; level <= 2; ++level) {
        kill(session.pid(), SIGSTOP);
        flood_key(session.display().connection(), static_cast<unsigned int>(keycode), 10'000);
        kill(session.pid(), SIGCONT);
        ASSERT_TRUE(settled_screen(session));
        ASSERT_TRUE(session.expect_screen([level](const decoded_screen& shown) {
            return flooded_line(level, shown);
        })) << "level "
            << level;
        resident.push_back(resident_kilobytes(session.pid()));
        ASSERT_TRUE(session.press({"Escape"}));
        ASSERT_TRUE(session.type(answers[level - 1]));
        ASSERT_TRUE(session.press({"Return", "Return"}));
        ASSERT_TRUE(session.expect_screen(level_clue(level + 1).editing("").screen()));
    }
    std::string figures;
    for (long kb : resident) figures += std::to_string(kb) + " kB ";
    RecordProperty("resident", figures);
    // A sanitizer's bookkeeping grows with every allocation, not with the game.
    if (!sanitized_build) {
        EXPECT_LT(resident[2] - resident[1], 1024) << figures;
    }
}

// Between the letters of level 2's answer the window goes to full screen
// and back, with no pause for it to settle, and is minimised and restored.
TEST(window_switched_about, while_typing_keeps_every_letter) {
    game_options options;
    options.display.window_manager = true;
    game_session session(options);
    ASSERT_TRUE(reach_level(session, 2));
    std::string id = std::to_string(session.window());
    auto full_screen = [&] { return session.press({"alt+Return"}); };
    auto minimise_and_restore = [&] {
        if (session.display().run({"xdotool", "windowminimize", "--sync", id}) != 0 ||
            !focus_window(session.display(), session.window()))
            return false;
        // On taking the focus SDL reads which keys are down anew; a key
        // pressed before it has done so would count twice, as held and as
        // pressed.
        std::this_thread::sleep_for(300ms);
        return true;
    };
    const std::vector<std::function<bool()>> switches = {
        full_screen, minimise_and_restore, full_screen, full_screen, minimise_and_restore};
    for (std::size_t n = 0; n < right_answer_2.size(); ++n) {
        // A player types once the window shows the focus again; the switch
        // itself need not be over.
        ASSERT_TRUE(wait_for_focus(session.display(), session.window())) << "letter " << n;
        ASSERT_TRUE(session.type(right_answer_2.substr(n, 1)));
        if (n < switches.size()) {
            ASSERT_TRUE(switches[n]()) << "switch " << n;
        }
    }
    ASSERT_TRUE(full_screen()); // back to the window, which the picture is grabbed from
    ASSERT_TRUE(session.expect_screen(level_clue(2).editing(right_answer_2).screen()));
    ASSERT_TRUE(session.press({"Return"}));
    screen_builder praised = level_clue(2);
    praised.answered(right_answer_2).line(praise_after_level(2));
    EXPECT_TRUE(session.expect_screen(praised.screen()));
}

// A way for the game in its window to be ended from outside, and the exit
// status it then has.
struct ending_case {
    const char* name;
    std::function<void(game_session&)> end;
    int status;
    bool server_gone = false;
};

void PrintTo(const ending_case& c, std::ostream* out) {
    *out << c.name;
}

auto signalled(int number) {
    return [number](game_session& session) { kill(session.pid(), number); };
}

class ended_from_outside : public ::testing::TestWithParam<ending_case> {};

// Started from a terminal, as from a shell, and ended while the editor
// waits: the game goes, and the terminal keeps its modes.
TEST_P(ended_from_outside, the_game_goes_and_its_terminal_stays_as_it_was) {
    const ending_case& c = GetParam();
    pseudo_terminal terminal;
    ASSERT_TRUE(terminal.ready());
    std::string modes = terminal.modes();
    game_options options;
    options.terminal_fd = terminal.slave();
    game_session session(options);
    ASSERT_TRUE(reach_level(session, 1));
    ASSERT_TRUE(session.type("WO"));
    auto ended = std::chrono::steady_clock::now();
    c.end(session);
    EXPECT_EQ(session.wait_exit(), c.status);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - ended);
    RecordProperty("exit_ms", std::to_string(took.count()));
    if (!c.server_gone) {
        EXPECT_TRUE(session.window_gone());
    }
    EXPECT_EQ(terminal.modes(), modes);
}

INSTANTIATE_TEST_SUITE_P(
    endings, ended_from_outside,
    ::testing::Values(ending_case{"SIGTERM", signalled(SIGTERM), 128 + SIGTERM},
                      ending_case{"SIGINT", signalled(SIGINT), 128 + SIGINT},
                      ending_case{"SIGHUP", signalled(SIGHUP), 128 + SIGHUP},
                      // No ending of the game: the status is 1, not the game's 0.
                      ending_case{"x_server_killed",
                                  [](game_session& session) { session.display().kill_server(); }, 1,
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the game under a name of the test's choosing, in a fresh folder
// below /tmp and depth folders of 250 bytes further down; removed with the
// object. The path is built folder by folder, since no call takes it whole.
class program_copy {
  public:
    program_copy(const std::string& name, int depth) : name_(name) {
        char root[] = "/tmp/raetsel-XXXXXX";
        if (!mkdtemp(root)) return;
        root_ = root;
        folders_.push_back(open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (int n = 0; n < depth && folders_.back() >= 0; ++n) {
            mkdirat(folders_.back(), folder_name.c_str(), 0700);
            folders_.push_back(
                openat(folders_.back(), folder_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        }
        copied_ = folders_.back() >= 0 && copy_program();
    }
    program_copy(const program_copy&) = delete;
    program_copy& operator=(const program_copy&) = delete;
    ~program_copy() {
        if (folders_.empty()) return;
        unlinkat(folders_.back(), name_.c_str(), 0);
        for (std::size_t n = folders_.size() - 1; n > 0; --n) {
            close(folders_[n]);
            unlinkat(folders_[n - 1], folder_name.c_str(), AT_REMOVEDIR);
        }
        close(folders_[0]);
        rmdir(root_.c_str());
    }

    bool ready() const { return copied_; }
    int folder() const { return folders_.back(); }
    std::size_t path_length() const {
        return root_.size() + (folders_.size() - 1) * (folder_name.size() + 1) + 1 + name_.size();
    }

  private:
    bool copy_program() {
        std::ifstream in(RAETSEL_BINARY, std::ios::binary);
        int out =
            openat(folders_.back(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
        if (!in || out < 0) return false;
        std::vector<char> buffer(1 << 16);
        bool written = true;
        while (written && in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())),
               in.gcount() > 0) {
            auto n = static_cast<std::size_t>(in.gcount());
            written = write(out, buffer.data(), n) == static_cast<ssize_t>(n);
        }
        return close(out) == 0 && written;
    }

    inline static const std::string folder_name = std::string(250, 'd');
    std::string name_;
    std::string root_;
    std::vector<int> folders_;
    bool copied_ = false;
};

struct program_path_case {
    const char* name;
    std::string file_name;
    int depth;
    std::string title;
};

void PrintTo(const program_path_case& c, std::ostream* out) {
    *out << c.name;
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int n = 0; n < times; ++n) result += text;
    return result;
}

class program_path : public ::testing::TestWithParam<program_path_case> {};

// Started as ./name from the folder the copy is in: the title is valid
// UTF-8 and cut as the rule says, and the game plays.
TEST_P(program_path, gives_a_valid_title_and_a_game_that_plays) {
    const program_path_case& c = GetParam();
    program_copy copy(c.file_name, c.depth);
    ASSERT_TRUE(copy.ready());
    if (c.depth > 0) {
        ASSERT_GT(copy.path_length(), 4096u);
    }
    game_options options;
    options.command = {"./" + c.file_name};
    options.directory_fd = copy.folder();
    options.title = c.title;
    game_session session(options); // finds the window by that title
    ASSERT_TRUE(pass_greeting(session));
    EXPECT_TRUE(play_right_up_to(session, 1));
}

// The file name is taken from the whole path, then cut to 126 bytes.
INSTANTIATE_TEST_SUITE_P(
    names, program_path,
    ::testing::Values(
        // No path is read past 4,096 bytes: the name it was started by counts.
        program_path_case{"longer_than_4096_bytes", "raetsel.bin", 17, "raetsel"},
        program_path_case{"not_utf8", "r\xe4tsel.neu.bin", 0, "r\xEF\xBF\xBDtsel.neu"},
        program_path_case{"longer_than_4096_bytes_and_not_utf8", "r\xe4tsel.neu.bin", 17,
                          "r\xEF\xBF\xBDtsel.neu"},
        // 126 bytes end inside the 63rd two-byte character, which goes.
        program_path_case{"cut_inside_a_character", "x" + repeated("\xC3\xA4", 100), 0,
                          "x" + repeated("\xC3\xA4", 62)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(valgrind, a_whole_game_in_the_window_has_no_errors_and_no_definite_leaks) {
    if (sanitized_build) GTEST_SKIP() << "a sanitizer build cannot run under valgrind";
    if (access("/usr/bin/valgrind", X_OK) != 0) GTEST_SKIP() << "valgrind is not installed";
    game_options options;
    options.command = {"valgrind",
                       "-q",
                       "--error-exitcode=99",
                       "--leak-check=full",
                       "--errors-for-leak-kinds=definite",
                       "--suppressions=" RAETSEL_SOURCE_DIR "/tests/sanitizers/valgrind.supp",
                       RAETSEL_BINARY};
    game_session session(options);
    ASSERT_TRUE(pass_greeting(session));
    ASSERT_TRUE(play_right_up_to(session, 4));
    expect_end_after_key(session);
}

} // namespace

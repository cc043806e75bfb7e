// A blind player's game: the page in Chromium and in Firefox with the Orca
// screen reader, every key through the X server, every check on what Orca
// speaks. Orca chooses its own mode; nothing presses Insert+A.
#include "e2e/browser/harness/screen_reader_desktop.hpp"
#include "e2e/harness/playing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct reader_case {
    const char* name;
    desktop_browser browser;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// A screen's text as one message, its lines in order.
std::string message_of(const expected_screen& screen) {
    return joined(readable_lines(screen));
}

std::string trimmed_line(std::string_view line) {
    return readable_lines(screen_builder().line(line).screen()).at(0);
}

// Follows what Orca says, in order: each expected message must come after
// the one before.
class listener {
  public:
    explicit listener(screen_reader_desktop& desktop) : desktop_(desktop) {}

    bool hears(const std::string& message) {
        return hears_where([&](const std::string& u) { return u == message; }, message);
    }
    bool hears_where(const std::function<bool(const std::string&)>& wanted, std::string_view what) {
        std::optional<std::size_t> at = desktop_.wait_for(wanted, next_);
        if (!at) {
            ADD_FAILURE() << "never heard " << what << "; heard since:" << since(next_);
            return false;
        }
        next_ = *at + 1;
        return true;
    }
    // How often an utterance was heard from index first up to what was
    // heard last.
    long count(const std::string& utterance, std::size_t first) {
        std::vector<std::string> said = desktop_.utterances();
        return std::count(said.begin() + static_cast<long>(std::min(first, said.size())),
                          said.begin() + static_cast<long>(std::min(next_, said.size())),
                          utterance);
    }
    std::string since(std::size_t first) {
        std::string report;
        std::vector<std::string> said = desktop_.utterances();
        for (std::size_t n = first; n < said.size(); ++n) report += "\n  [" + said[n] + "]";
        return report;
    }
    std::size_t next() const { return next_; }

  private:
    screen_reader_desktop& desktop_;
    std::size_t next_ = 0;
};

class orca_game : public ::testing::TestWithParam<reader_case> {};

TEST_P(orca_game, every_screen_is_heard_in_order_and_typing_reaches_the_game) {
    screen_reader_desktop desktop(GetParam().browser);
    ASSERT_TRUE(desktop.ready()) << desktop.error();
    listener orca(desktop);
    ASSERT_TRUE(orca.hears(message_of(greeting().screen())));
    ASSERT_TRUE(desktop.press({"Return"}));
    // The riddle's 26 numbers, all of them, in their order.
    ASSERT_TRUE(orca.hears(message_of(level_clue(1).editing("").screen())));

    // Typed keys are heard once each, from the reader's key echo; the
    // letters reach the game.
    for (int level = 1; level <= 3; ++level) {
        std::size_t typed_from = orca.next();
        std::string answer(right_answer_bytes(level));
        std::transform(answer.begin(), answer.end(), answer.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ASSERT_TRUE(desktop.type(answer));
        ASSERT_TRUE(desktop.press({"Return"}));
        ASSERT_TRUE(orca.hears(trimmed_line(praise_after_level(level))));
        for (char c : answer)
            EXPECT_EQ(orca.count(std::string(1, c), typed_from),
                      std::count(answer.begin(), answer.end(), c))
                << "key " << c << orca.since(typed_from);
        ASSERT_TRUE(desktop.press({"Return"}));
        ASSERT_TRUE(orca.hears(message_of(level_clue(level + 1).editing("").screen())));
    }

    // The square is echoed: by the page, since Orca names its key only in
    // Firefox, where a quick next key may cut the page's echo short. An
    // edit is heard as what it left.
    std::size_t square_from = orca.next();
    ASSERT_TRUE(desktop.type("#"));
    ASSERT_TRUE(desktop.press({"U25A0"}));
    ASSERT_TRUE(orca.hears("black square"));
    ASSERT_TRUE(desktop.press({"BackSpace"}));
    ASSERT_TRUE(orca.hears(">#"));
    // The same line again is heard again.
    ASSERT_TRUE(desktop.type("#"));
    ASSERT_TRUE(desktop.press({"BackSpace"}));
    ASSERT_TRUE(orca.hears(">#"));
    EXPECT_LE(orca.count("black square", square_from), 2) << orca.since(square_from);

    // A wrong answer: the rebuke, then the end.
    ASSERT_TRUE(desktop.press({"Return"}));
    std::vector<std::string> rebuke_lines;
    for (screen_line line : last_level_rebuke)
        if (std::string text = trimmed_line(line); !text.empty()) rebuke_lines.push_back(text);
    ASSERT_TRUE(orca.hears(joined(rebuke_lines)));
    std::size_t end_from = orca.next();
    ASSERT_TRUE(desktop.press({"Return"}));
    ASSERT_TRUE(orca.hears_where(
        [](const std::string& u) { return u.find("Neues Spiel") != std::string::npos; },
        "the offer of a new game"));
    ASSERT_TRUE(orca.hears("Das Spiel ist zu Ende."));

    // Reading back up from the button finds nothing of the last screen.
    for (int line = 0; line < 2; ++line) {
        ASSERT_TRUE(desktop.press({"Up"}));
        ASSERT_TRUE(orca.hears_where([](const std::string&) { return true; }, "a line above"));
    }
    std::string after_end = orca.since(end_from);
    for (const std::string& line : rebuke_lines)
        EXPECT_EQ(after_end.find(line), std::string::npos)
            << "still readable: " << line << after_end;
    EXPECT_EQ(after_end.find(">#"), std::string::npos) << after_end;
}

INSTANTIATE_TEST_SUITE_P(browsers, orca_game,
                         ::testing::Values(reader_case{"chromium", desktop_browser::chromium},
                                           reader_case{"firefox", desktop_browser::firefox}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Playing the game up to a level, for any session that shows screens
// (expect_screen), types text (type) and presses keys by xdotool's names
// (press): the game's window, or its page in a browser.
#pragma once

#include "e2e/harness/expected_screen.hpp"
#include "riddle/screens.hpp"

#include <string>
#include <string_view>
#include <vector>

// The right answers, as typed on the keyboard.
inline constexpr std::string_view right_answer_1 = "7";
inline constexpr std::string_view right_answer_2 = "WORMS";
inline constexpr std::string_view right_answer_3 = "DIV";
// Level 4: '#' and two black squares, typed as U25A0 on the key the
// display gives it.
inline const std::string right_answer_4_bytes = "#\xFE\xFE";

inline std::string_view right_answer_bytes(int level) {
    switch (level) {
    case 1: return right_answer_1;
    case 2: return right_answer_2;
    case 3: return right_answer_3;
    default: return right_answer_4_bytes;
    }
}

// Types a right answer of a level and presses Enter.
template <class session_type>
bool type_right_answer(session_type& session, int level) {
    if (level == 4) return session.type("#") && session.press({"U25A0", "U25A0", "Return"});
    return session.type(right_answer_bytes(level)) && session.press({"Return"});
}

// Whether the screen shows a level's clue, the answer typed and its praise.
template <class session_type>
bool expect_praised(session_type& session, int level, std::string_view typed) {
    screen_builder praised = level_clue(level);
    return session.expect_screen(praised.answered(typed).line(praise_after_level(level)).screen());
}

// One step of editing: what is typed or pressed, and what the editor shows
// afterwards: the text and the index the cursor mark stands at.
struct edit_step {
    std::string typed;
    std::vector<std::string> keys;
    std::string shown;
    std::size_t cursor_index;
};

// The editing keys, by their X key names, on level 1: what the Linux window
// and the Windows game under Wine, both typed through the X server, show.
inline const std::vector<edit_step> x_editing_steps = {
    {"abc", {}, "abc", 3},       {"", {"Escape"}, "", 0},
    {"17", {}, "17", 2},         {"", {"Left"}, "17", 1},
    {"", {"BackSpace"}, "7", 0}, {"", {"BackSpace"}, "7", 0},
    {"9", {}, "97", 1},          {"", {"Home"}, "97", 0},
    {"", {"Delete"}, "7", 0},    {"", {"Right"}, "7", 1},
    {"x", {}, "7x", 2},          {"", {"Left", "Left", "End"}, "7x", 2},
    {"", {"BackSpace"}, "7", 1},
};

template <class session_type>
bool play_steps(session_type& session, int level, const std::vector<edit_step>& steps) {
    for (const edit_step& step : steps) {
        if (!step.typed.empty() && !session.type(step.typed)) return false;
        if (!step.keys.empty() && !session.press(step.keys)) return false;
        screen_builder screen = level_clue(level);
        if (!session.expect_screen(screen.editing(step.shown, step.cursor_index).screen()))
            return false;
    }
    return true;
}

// Plays the greeting away: the greeting is shown, a key goes on to level 1.
template <class session_type>
bool pass_greeting(session_type& session) {
    return session.ready() && session.expect_screen(greeting().screen()) &&
           session.press({"Return"}) && session.expect_screen(level_clue(1).editing("").screen());
}

// Answers levels 1 up to last right, from the level-1 clue on, and presses a
// key after each praise; the clue of last + 1 is then on the screen.
template <class session_type>
bool play_right_up_to(session_type& session, int last) {
    for (int level = 1; level <= last; ++level) {
        if (!type_right_answer(session, level) ||
            !expect_praised(session, level, right_answer_bytes(level)))
            return false;
        if (level == 4) return true;
        if (!session.press({"Return"}) ||
            !session.expect_screen(level_clue(level + 1).editing("").screen()))
            return false;
    }
    return true;
}

// From the start to the clue of level n, answering every level before it
// right.
template <class session_type>
bool reach_level(session_type& session, int level) {
    return pass_greeting(session) && play_right_up_to(session, level - 1);
}

// An answer that ends exactly in column 62, from the level-1 clue on: 59
// blanks and the digit fill the prompt row, and the blanks are dropped from
// the answer, so it is right. One empty row stands between it and the praise.
template <class session_type>
bool answer_in_column_62(session_type& session) {
    std::string typed = std::string(59, ' ') + "7";
    if (!session.type(typed)) return false;
    screen_builder editing = level_clue(1);
    expected_screen full_row = editing.editing(typed).screen();
    if (!session.expect_screen(full_row) || !session.press({"Return"})) return false;
    screen_builder praised = level_clue(1);
    expected_screen after = praised.answered(typed).line(praise_after_level(1)).screen();
    return full_row.cursor == cell_position{1, 30} && after.rows[29].empty() &&
           session.expect_screen(after);
}

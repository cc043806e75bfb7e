// The page's keydowns as its listener reports them (KeyboardEvent.code,
// KeyboardEvent.key when it is one character, the modifiers), translated
// and handed to the key handlers the way the presentation cycle does.
#include "console/keyboard/key_tables.hpp"
#include "console/keyboard/ring_fixtures.hpp"
#include "platform/web/key_events.hpp"

#include <algorithm>
#include <string>

namespace {

using codes = std::vector<std::int32_t>;

// Short names for the modifier bits the cases combine.
constexpr unsigned shift = modifier_shift, ctrl = modifier_ctrl, alt = modifier_alt;

// stored is what the ring holds after the event. taken is whether the translation claims the event
// from the browser, true unless a case says otherwise.
struct web_case {
    const char* name;
    web_key_down_event event;
    codes stored;
    bool taken = true;
};

// Lets GoogleTest print a case by its name instead of its bytes.
void PrintTo(const web_case& c, std::ostream* os) {
    *os << c.name;
}

// Builds an event whose fourth field is false. The dead key and input method cases pass true
// there, and neither is taken.
web_key_down_event key(std::string_view code, key_character character = 0, unsigned modifiers = 0) {
    return {code, character, modifiers, false};
}

// Each case starts from empty_ring's fixture and reads the ring back through taken_keys().
class web_presses : public empty_ring, public ::testing::WithParamInterface<web_case> {};

TEST_P(web_presses, store_their_key_codes) {
    // Does what the presentation cycle does: the press goes to on_key_down first, then any typed
    // character to on_character. Shift+Tab therefore stores its extended code before 9.
    web_key_translation t = translate_web_key_down(GetParam().event);
    on_key_down(t.press);
    if (t.typed) on_character(t.typed, 1);
    EXPECT_EQ(taken_keys(), GetParam().stored);
    EXPECT_EQ(t.taken, GetParam().taken);
    EXPECT_FALSE(t.full_screen);
}

// A character becomes one code page byte. One the page lacks, like ē, loses its accent and becomes
// 'e'. Alt or Ctrl+Alt with a character, as AltGr gives, types that character. Alt with the key's
// plain letter is a menu key and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    characters, web_presses,
    ::testing::Values(web_case{"letter", key("KeyA", U'a'), {'a'}},
                      web_case{"shifted_letter", key("KeyA", U'A', shift), {'A'}},
                      web_case{"a_umlaut", key("Quote", U'ä'), {132}},
                      web_case{"sharp_s", key("Minus", U'ß'), {225}},
                      web_case{"composed_e_acute", key("KeyE", U'é'), {130}},
                      web_case{"accent_stripped_before_question_mark", key("KeyE", U'ē'), {'e'}},
                      web_case{"black_square_from_an_unknown_code", key("", U'■'), {254}},
                      web_case{"space", key("Space", U' '), {' '}},
                      web_case{"keypad_8_num_lock_on", key("Numpad8", U'8'), {'8'}},
                      web_case{"altgr_q_types_its_at_sign", key("KeyQ", U'@', alt), {'@'}},
                      web_case{"windows_altgr_is_ctrl_alt", key("KeyQ", U'@', ctrl | alt), {'@'}},
                      web_case{"alt_q_is_a_menu_key", key("KeyQ", U'q', alt), {}},
                      web_case{"alt_shift_1_types_what_the_layout_gives",
                               key("Digit1", U'!', alt | shift),
                               {'!'}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ctrl with a letter follows the character the layout gives and not the physical key, so KeyY
// giving 'z' stores 26. Ctrl+2 stores nothing.
INSTANTIATE_TEST_SUITE_P(
    control_characters, web_presses,
    ::testing::Values(
        web_case{"enter", key("Enter"), {13}}, web_case{"keypad_enter", key("NumpadEnter"), {13}},
        web_case{"ctrl_enter", key("Enter", 0, ctrl), {10}},
        web_case{"backspace", key("Backspace"), {8}}, web_case{"tab", key("Tab"), {9}},
        web_case{"shift_tab", key("Tab", 0, shift), {0x0FFF, 9}},
        web_case{"ctrl_tab", key("Tab", 0, ctrl), {0x94FF, 9}},
        web_case{"escape", key("Escape"), {27}}, web_case{"ctrl_a", key("KeyA", U'a', ctrl), {1}},
        web_case{"ctrl_shift_a", key("KeyA", U'A', ctrl | shift), {1}},
        // A German layout has Z where a US keyboard has Y.
        web_case{"ctrl_z_by_the_layout", key("KeyY", U'z', ctrl), {26}},
        web_case{"ctrl_2_types_nothing", key("Digit2", U'2', ctrl), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Numpad8 without a character stands for Up, but with Shift it stores nothing. F10 and Alt+F4 are
// taken yet store nothing.
INSTANTIATE_TEST_SUITE_P(
    extended_keys, web_presses,
    ::testing::Values(
        web_case{"up", key("ArrowUp"), {0x48FF}},
        web_case{"shift_up", key("ArrowUp", 0, shift), {0x48FF}},
        web_case{"keypad_8_num_lock_off", key("Numpad8"), {0x48FF}},
        web_case{"shift_keypad_8_is_no_cursor_key", key("Numpad8", 0, shift), {}},
        web_case{"ctrl_left", key("ArrowLeft", 0, ctrl), {0x73FF}},
        web_case{"ctrl_home", key("Home", 0, ctrl), {0x77FF}},
        web_case{"ctrl_alt_home", key("Home", 0, ctrl | alt), {extended_key(0x97)}},
        web_case{"delete", key("Delete"), {0x53FF}},
        web_case{"ctrl_keypad_divide", key("NumpadDivide", U'/', ctrl), {extended_key(0x95)}},
        web_case{"f1", key("F1"), {0x3BFF}}, web_case{"shift_f1", key("F1", 0, shift), {0x54FF}},
        web_case{"ctrl_f1", key("F1", 0, ctrl), {0x5EFF}},
        web_case{"alt_f1_with_ctrl", key("F1", 0, ctrl | alt), {0x68FF}},
        web_case{"f11", key("F11"), {0x85FF}}, web_case{"f12", key("F12"), {0x86FF}},
        web_case{"f10_is_a_menu_key", key("F10"), {}},
        web_case{"alt_f4_is_a_menu_key", key("F4", 0, alt), {}},
        web_case{"ctrl_alt_f4", key("F4", 0, ctrl | alt), {key_window_close}}),
    [](const auto& info) { return std::string(info.param.name); });

// A modifier alone and Caps Lock are taken but store nothing. Dead keys, input method keys and
// codes the table doesn't know are left to the browser.
INSTANTIATE_TEST_SUITE_P(
    left_to_the_browser, web_presses,
    ::testing::Values(web_case{"shift_alone", key("ShiftLeft", 0, shift), {}},
                      web_case{"caps_lock", key("CapsLock"), {}},
                      web_case{"dead_key", {"Equal", 0, 0, true}, {}, false},
                      web_case{"input_method_key", {"KeyA", 0, 0, true}, {}, false},
                      web_case{"unknown_named_key", key("AudioVolumeUp"), {}, false},
                      web_case{"unidentified_code", key("Unidentified"), {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(web_keys, alt_enter_switches_full_screen_and_is_no_key) {
    for (std::string_view code : {"Enter", "NumpadEnter"}) {
        // Alt with either Enter key turns full screen and stores no key; with Ctrl added it does
        // not.
        web_key_translation t = translate_web_key_down(key(code, 0, alt));
        EXPECT_TRUE(t.full_screen) << code;
        EXPECT_TRUE(t.taken) << code;
    }
    EXPECT_FALSE(translate_web_key_down(key("Enter", 0, ctrl | alt)).full_screen);
}

// Every key that gives an extended code has a KeyboardEvent.code, and the
// code leads back to it.
TEST(web_keys, every_key_of_both_tables_has_a_code) {
    // Finds the first listed code with this scan code and extended flag, and checks that looking
    // the code up again gives back the same scan code.
    auto has_code = [](std::uint8_t scan_code, bool extended) {
        for (const web_key_code& c : web_key_codes())
            if (c.key.scan_code == scan_code && c.key.extended == extended)
                return web_pc_key_of(c.code).scan_code == scan_code;
        return false;
    };
    for (std::size_t scan = 0; scan < scan_code_table.size(); ++scan) {
        const key_columns& row = scan_code_table[scan];
        // A row counts only if one of its columns holds a non-zero code; rows of zeros have no key
        // to reach.
        bool gives_codes = std::any_of(row.begin(), row.end(), [](std::uint8_t x) { return x; });
        if (gives_codes)
            EXPECT_TRUE(has_code(static_cast<std::uint8_t>(scan), false)) << "scan code " << scan;
    }
    for (const extended_key_row& row : extended_key_table)
        EXPECT_TRUE(has_code(row.scan_code, true)) << "extended scan code " << int(row.scan_code);
}

TEST(web_keys, codes_a_pc_keyboard_lacks_give_no_key) {
    // The lookup is exact, case and blanks included, so "keya" and "KeyA " find nothing, just as
    // the empty code does.
    for (std::string_view code : {"", "Unidentified", "AudioVolumeUp", "Fn", "keya", "KeyA "})
        EXPECT_EQ(web_pc_key_of(code).scan_code, 0) << '"' << code << '"';
}

} // namespace

// The screen's text for screen readers and the text field of on-screen
// keyboards, on the stand-in page of page_double.js.
#include "console/text/text.hpp"
#include "page_fixture.hpp"
#include "platform/web/screen_text.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using codes = std::vector<std::int32_t>;

// clang-format off
EM_JS(char*, live_row, (int row), {
    const text = page_double.screen_text()[row] || "";
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
});
EM_JS(int, live_rows, (), { return page_double.screen_text().length; });
EM_JS(int, live_row_writes, (int row), {
    return page_double.elements["screen-text"].children[row].writes;
});
EM_JS(int, edit, (const char* type, const char* input_type, const char* data, int composing), {
    return page_double.edit(UTF8ToString(type), UTF8ToString(input_type), UTF8ToString(data),
                            !!composing) ? 1 : 0;
});
EM_JS(void, compose_end, (const char* data), {
    page_double.fire("keys", "compositionend", {data: UTF8ToString(data)});
});
EM_JS(void, tap_picture, (), { page_double.fire("screen", "click", {}); });
EM_JS(int, field_focused, (), { return page_double.elements["keys"].focused ? 1 : 0; });
EM_JS(int, message_count, (), { return page_double.messages.length; });
EM_JS(void, forget_messages, (), { page_double.messages = []; });
EM_JS(char*, message, (int n), {
    const text = page_double.messages[n];
    const size = lengthBytesUTF8(text) + 1;
    const bytes = _malloc(size);
    stringToUTF8(text, bytes, size);
    return bytes;
});
EM_JS(int, field_hidden, (), { return page_double.elements["keys"].hidden ? 1 : 0; });
EM_JS(void, hide_tab, (int hidden), { page_double.set_hidden(!!hidden); });
// Keys as a player types them while the editor waits, one every 60 ms:
// a name of more than one character is a key of that code, any other a
// character typed into the text field.
EM_JS(void, type_later, (const char* keys), {
    UTF8ToString(keys).split(" ").forEach((key, n) => setTimeout(() => {
        if (Array.from(key).length > 1) page_double.key_down(key, key);
        else page_double.edit("beforeinput", "insertText", key);
    }, 60 * (n + 1)));
});
// clang-format on

std::string told_row(int row) {
    char* text = live_row(row);
    std::string s(text);
    std::free(text);
    return s;
}

class web_page_text : public web_page_screen {
  protected:
    void SetUp() override {
        forget_messages();
        web_page_screen::SetUp();
    }
};
using messages = std::vector<std::string>;

// The tab hidden and back: the whole picture is shown again.
void show_again() {
    hide_tab(1);
    let_cycles_run();
    hide_tab(0);
    let_cycles_run();
}

// What the live element was told since the screen opened.
messages said() {
    messages all;
    for (int n = 0; n < message_count(); ++n) {
        char* text = message(n);
        all.emplace_back(text);
        std::free(text);
    }
    return all;
}

TEST_F(web_page_text, the_rows_for_reading_hold_the_screens_text_row_by_row) {
    print_text(" Hallo \xE1\r\n\r\n   \x84 und \xFE  ", 0);
    let_cycles_run();
    ASSERT_EQ(live_rows(), 50);
    EXPECT_EQ(told_row(0), "Hallo ß");
    EXPECT_EQ(told_row(1), "");
    EXPECT_EQ(told_row(2), "ä und ■");
    EXPECT_EQ(told_row(3), "");
}

TEST_F(web_page_text, a_row_is_told_again_only_when_its_text_changed) {
    print_text("erste Zeile", 0);
    let_cycles_run();
    int first = live_row_writes(0), second = live_row_writes(1);
    print_text("\r\nzweite", 0);
    let_cycles_run();
    EXPECT_EQ(live_row_writes(0), first);
    EXPECT_EQ(live_row_writes(1), second + 1);
    EXPECT_EQ(told_row(1), "zweite");
    // The whole picture presented again tells nothing new.
    show_again();
    EXPECT_EQ(live_row_writes(0), first);
    EXPECT_EQ(live_row_writes(1), second + 1);
}

// Written between two waits: one message, its lines top to bottom, equal
// lines kept; a message equal to the one before still differs from it.
TEST_F(web_page_text, what_is_written_between_waits_is_one_message_in_screen_order) {
    for (unsigned n : {97u, 110u, 110u, 116u}) print_unsigned(n, 1);
    print_text("\r\n \xFE zuletzt", 1);
    let_cycles_run();
    EXPECT_EQ(said(), (messages{"97\n110\n110\n116\n■ zuletzt"}));
    for (int round = 0; round < 2; ++round) {
        screen_clear(0xFFFF0000);
        print_text("Richtig!", 1);
        let_cycles_run();
    }
    EXPECT_EQ(said(), (messages{"97\n110\n110\n116\n■ zuletzt", "Richtig!", "Richtig!\u00a0"}));
}

TEST_F(web_page_text, the_cursor_moving_or_the_picture_shown_again_says_nothing) {
    print_text(" >ab", 0);
    console_write("\xff", 1, 0);
    let_cycles_run();
    int before = message_count();
    cursor_set(1, 3);
    console_write("\xff", 1, 0);
    let_cycles_run();
    show_again();
    EXPECT_EQ(message_count(), before);
}

// Typed letters are the reader's own key echo; the square is not, and an
// edit is heard as the line it left.
TEST_F(web_page_text, typing_says_what_the_reader_does_not_echo_and_edits_say_the_line) {
    type_later("a ■ b Backspace Backspace ArrowLeft Enter");
    ASSERT_EQ(input_begin(byte_string(" >"), 0, -1), 0);
    EXPECT_EQ(said(), (messages{">", "■", ">a■", ">a"}));
}

// The editor's cursor mark underlines a cell without erasing its glyph.
TEST_F(web_page_text, the_cursor_mark_is_not_read) {
    print_text(" >ab", 0);
    console_write("\xff", 1, 0);
    EXPECT_EQ(screen_text_row(*current_screen(), 0), ">ab") << "mark after the text";
    cursor_set(1, 3);
    console_write("\xff", 1, 0);
    EXPECT_EQ(screen_text_row(*current_screen(), 0), ">ab") << "mark on the a";
}

TEST_F(web_page_text, the_end_leaves_no_text_and_says_so) {
    print_text("Falsch", 1);
    let_cycles_run();
    screen_close();
    EXPECT_EQ(live_rows(), 0);
    EXPECT_TRUE(field_hidden());
    EXPECT_EQ(said().back(), "Das Spiel ist zu Ende.");
}

TEST_F(web_page_text, a_tap_on_the_picture_focuses_the_text_field) {
    EXPECT_FALSE(field_focused());
    tap_picture();
    EXPECT_TRUE(field_focused());
}

TEST_F(web_page_text, the_text_fields_edits_become_keys_in_order) {
    EXPECT_TRUE(edit("beforeinput", "insertText", "7x", 0));
    EXPECT_TRUE(edit("input", "deleteContentBackward", "", 0));
    EXPECT_FALSE(edit("beforeinput", "insertCompositionText", "a", 1));
    EXPECT_FALSE(edit("input", "insertCompositionText", "ä", 1));
    compose_end("ä");
    EXPECT_TRUE(edit("beforeinput", "insertLineBreak", "", 0));
    let_cycles_run();
    EXPECT_EQ(ring(), (codes{'7', 'x', 8, 132, 13}));
}

} // namespace

// The screen's text for screen readers and the text field of on-screen
// keyboards, on the stand-in page of web_page_double.js.
#include "console/text/text.hpp"
#include "console/window/web_screen_text.hpp"
#include "web_page_fixture.hpp"

#include <emscripten.h>

#include <cstdlib>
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
// The live region's row count, one per text row.
EM_JS(int, live_rows, (), { return page_double.screen_text().length; });
// How often the page has rewritten that row's element.
EM_JS(int, live_row_writes, (int row), {
    return page_double.elements["screen-text"].children[row].writes;
});
// Returns 1 when the page's edit returns true; the tests expect composition edits to give 0.
EM_JS(int, edit, (const char* type, const char* input_type, const char* data, int composing), {
    return page_double.edit(UTF8ToString(type), UTF8ToString(input_type), UTF8ToString(data),
                            !!composing) ? 1 : 0;
});
EM_JS(void, compose_end, (const char* data), {
    page_double.fire("keys", "compositionend", {data: UTF8ToString(data)});
});
EM_JS(void, tap_picture, (), { page_double.fire("screen", "click", {}); });
EM_JS(int, field_focused, (), { return page_double.elements["keys"].focused ? 1 : 0; });
// clang-format on

std::string told_row(int row) {
    // live_row allocates with _malloc in the module heap, so the copy is freed here with
    // std::free.
    char* text = live_row(row);
    std::string s(text);
    std::free(text);
    return s;
}

using web_page_text = web_page_screen;

TEST_F(web_page_text, the_live_region_holds_the_screens_text_row_by_row) {
    print_text(" Hallo \xE1\r\n\r\n   \x84 und \xFE  ", 0);
    let_cycles_run();
    ASSERT_EQ(live_rows(), 50);
    // Leading and trailing spaces are not told, and the bytes above 127 come out as the characters
    // the expected strings show.
    EXPECT_EQ(told_row(0), "Hallo ß");
    EXPECT_EQ(told_row(1), "");
    EXPECT_EQ(told_row(2), "ä und ■");
    EXPECT_EQ(told_row(3), "");
}

TEST_F(web_page_text, a_row_is_told_again_only_when_its_text_changed) {
    print_text("erste Zeile", 0);
    let_cycles_run();
    // Write counts before the second row changes.
    int first = live_row_writes(0), second = live_row_writes(1);
    print_text("\r\nzweite", 0);
    let_cycles_run();
    // Row 0's text is unchanged, so it is not rewritten.
    EXPECT_EQ(live_row_writes(0), first);
    EXPECT_EQ(live_row_writes(1), second + 1);
    EXPECT_EQ(told_row(1), "zweite");
    // The whole picture presented again tells nothing new.
    screen_lock();
    // Unlocking with 0 and -1 presents the whole picture again, yet no row is rewritten.
    screen_unlock(0, -1);
    let_cycles_run();
    EXPECT_EQ(live_row_writes(0), first);
    EXPECT_EQ(live_row_writes(1), second + 1);
}

// The editor's cursor mark underlines a cell without erasing its glyph.
TEST_F(web_page_text, the_cursor_mark_is_not_read) {
    print_text(" >ab", 0);
    // Byte 255 written alone puts the mark after ">ab", yet screen_text_row reads only ">ab".
    console_write("\xff", 1, 0);
    EXPECT_EQ(screen_text_row(*current_screen(), 0), ">ab") << "mark after the text";
    // Row 1, column 3 is the 'a', after the space and '>'.
    cursor_set(1, 3);
    console_write("\xff", 1, 0);
    EXPECT_EQ(screen_text_row(*current_screen(), 0), ">ab") << "mark on the a";
}

TEST_F(web_page_text, a_tap_on_the_picture_focuses_the_text_field) {
    // The field is unfocused until the picture is tapped.
    EXPECT_FALSE(field_focused());
    tap_picture();
    EXPECT_TRUE(field_focused());
}

TEST_F(web_page_text, the_text_fields_edits_become_keys_in_order) {
    // "7x" gives two keys.
    EXPECT_TRUE(edit("beforeinput", "insertText", "7x", 0));
    // The backward delete gives key 8.
    EXPECT_TRUE(edit("input", "deleteContentBackward", "", 0));
    // Composing edits give no key.
    EXPECT_FALSE(edit("beforeinput", "insertCompositionText", "a", 1));
    EXPECT_FALSE(edit("input", "insertCompositionText", "ä", 1));
    // The composed text arrives once, at composition end, as 132.
    compose_end("ä");
    // The line break gives 13.
    EXPECT_TRUE(edit("beforeinput", "insertLineBreak", "", 0));
    let_cycles_run();
    EXPECT_EQ(ring(), (codes{'7', 'x', 8, 132, 13}));
}

} // namespace

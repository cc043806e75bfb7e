// The page's presentation against the stand-in page of page_double.js.
// The program sleeps for real here: the cycles run in the stand-in's frames
// meanwhile, and its listeners deliver keys as a browser would.
#include "page_fixture.hpp"
#include "platform/platform.hpp"

#include <emscripten.h>

#include <utility>
#include <vector>

namespace {

using codes = std::vector<std::int32_t>;
using row_spans = std::vector<std::pair<int, int>>; // first row, row count

// clang-format off
EM_JS(int, put_count, (), { return page_double.puts.length; });
EM_JS(int, put_field, (int put, int field), { return page_double.puts[put][field]; });
EM_JS(void, forget_puts, (), { page_double.puts = []; });
EM_JS(int, press, (const char* code, const char* key, int modifiers), {
    return page_double.key_down(UTF8ToString(code), UTF8ToString(key),
                                {shiftKey: !!(modifiers & 1), ctrlKey: !!(modifiers & 2),
                                 altKey: !!(modifiers & 4)}) ? 1 : 0;
});
EM_JS(void, press_later, (const char* code, const char* key, int milliseconds), {
    const c = UTF8ToString(code), k = UTF8ToString(key);
    setTimeout(() => page_double.key_down(c, k), milliseconds);
});
EM_JS(void, press_letters, (int count), {
    for (let i = 0; i < count; ++i) {
        const letter = String.fromCharCode(97 + i % 26);
        page_double.key_down("Key" + letter.toUpperCase(), letter);
    }
});
EM_JS(void, set_hidden, (int hidden), { page_double.set_hidden(!!hidden); });
EM_JS(int, full_screen_requests, (), { return page_double.full_screen_requests; });
EM_JS(int, element_hidden, (const char* id), {
    return page_double.elements[UTF8ToString(id)].hidden ? 1 : 0;
});
EM_JS(int, title_is, (const char* title), { return document.title == UTF8ToString(title); });
EM_JS(int, frames, (), { return page_double.frames; });
EM_JS(int, wake_requests, (), { return page_double.wake_requests; });
EM_JS(int, wake_lock_held, (), { return Module.raetsel_wake_lock === page_double.wake_lock; });
EM_JS(void, show_then_press_later, (const char* code, const char* key), {
    const c = UTF8ToString(code), k = UTF8ToString(key);
    setTimeout(() => page_double.set_hidden(false), 10);
    setTimeout(() => page_double.key_down(c, k), 20);
});
// Node ends when nothing is left to run, so a wait never resumed would end
// the tests as if they had passed.
EM_JS(void, guard_against_a_wait_never_resumed, (int on), {
    if (!on) return clearTimeout(Module.raetsel_wait_guard);
    Module.raetsel_wait_guard = setTimeout(() => {
        console.error("a key wait was never resumed");
        process.exit(1);
    }, 60000);
});
EM_JS(int, field_cell, (int index), {
    return page_double.field_cell ? page_double.field_cell[index] : -1;
});
// clang-format on

row_spans puts() {
    row_spans spans;
    for (int i = 0; i < put_count(); ++i) spans.emplace_back(put_field(i, 0), put_field(i, 1));
    return spans;
}

class web_page : public web_page_screen {
  protected:
    void TearDown() override {
        web_page_screen::TearDown();
        forget_puts();
    }
};

TEST_F(web_page, opens_on_the_canvas_titled_and_shows_the_whole_picture) {
    EXPECT_TRUE(title_is("raetsel"));
    EXPECT_FALSE(element_hidden("screen"));
    EXPECT_TRUE(element_hidden("new-game"));
    EXPECT_EQ(puts(), (row_spans{{0, 400}}));
}

TEST_F(web_page, a_cycle_copies_only_the_span_of_changed_rows) {
    forget_puts();
    print_text("\r\n\r\nx", 0);
    let_cycles_run();
    EXPECT_EQ(puts(), (row_spans{{16, 8}}));
    let_cycles_run();
    EXPECT_EQ(puts().size(), 1u) << "nothing changed since";
}

TEST_F(web_page, keys_reach_the_ring_at_once_in_their_order) {
    EXPECT_TRUE(press("KeyA", "a", 0));
    EXPECT_TRUE(press("Tab", "Tab", 1));
    EXPECT_TRUE(press("ArrowUp", "ArrowUp", 0));
    EXPECT_EQ(ring(), (codes{'a', 0x0FFF, 9, 0x48FF}));
}

// A frame only when rows changed: a page at rest asks for none.
TEST_F(web_page, rows_drawn_ask_for_one_frame_and_rest_for_none) {
    int before = frames();
    thread_sleep(100);
    EXPECT_EQ(frames(), before) << "a frame at rest";
    forget_puts();
    print_text("x", 0);
    print_text("y", 0);
    let_cycles_run();
    EXPECT_EQ(frames(), before + 1);
    EXPECT_EQ(puts(), (row_spans{{0, 8}}));
    EXPECT_TRUE(press("KeyA", "a", 0));
    thread_sleep(100);
    EXPECT_EQ(frames(), before + 1) << "a key that draws nothing asked for a frame";
}

TEST_F(web_page, the_text_field_follows_the_cursor) {
    print_text("\r\n\r\nabc", 0);
    let_cycles_run();
    EXPECT_EQ(field_cell(0), 3);
    EXPECT_EQ(field_cell(1), 2);
}

// As in WebKit, the lock is refused until the player has pressed a key.
TEST_F(web_page, a_refused_wake_lock_is_asked_for_again_at_the_first_key) {
    int before = wake_requests();
    EXPECT_FALSE(wake_lock_held());
    EXPECT_TRUE(press("KeyA", "a", 0));
    let_cycles_run();
    EXPECT_EQ(wake_requests(), before + 1);
    EXPECT_TRUE(wake_lock_held());
    EXPECT_TRUE(press("KeyB", "b", 0));
    let_cycles_run();
    EXPECT_EQ(wake_requests(), before + 1) << "asked again though granted";
}

// More keys between two cycles than the ring holds: the ring keeps its
// newest 15, as it does for any flood.
TEST_F(web_page, a_flood_of_keys_leaves_the_newest_in_the_ring) {
    constexpr int count = 10000;
    press_letters(count);
    let_cycles_run();
    codes expected;
    for (int i = count - 15; i < count; ++i) expected.push_back('a' + i % 26);
    EXPECT_EQ(ring(), expected);
    EXPECT_TRUE(press("KeyB", "b", 0));
    let_cycles_run();
    EXPECT_EQ(ring(), codes{'b'});
}

TEST_F(web_page, keys_the_game_does_not_take_stay_the_browsers) {
    EXPECT_FALSE(press("Equal", "Dead", 0));
    EXPECT_FALSE(press("AudioVolumeUp", "AudioVolumeUp", 0));
    let_cycles_run();
    EXPECT_EQ(ring(), codes{});
}

TEST_F(web_page, alt_enter_asks_for_full_screen_and_is_no_key) {
    int before = full_screen_requests();
    EXPECT_TRUE(press("Enter", "Enter", 4));
    let_cycles_run();
    EXPECT_EQ(full_screen_requests(), before + 1);
    EXPECT_EQ(ring(), codes{});
}

// What a cycle saw of the picture and the ring while the program slept
// holding the screen lock.
struct held_sleep {
    int puts = -1;
    bool ring_empty = false;
} seen;

void tone_sleeping_for_real(std::int32_t, std::int32_t) {
    int before = put_count();
    thread_sleep(100);
    seen = {put_count() - before, key_ring_empty()};
}

// The bell's tone is sounded under the lock, and the program yields to the
// browser while it sounds.
TEST_F(web_page, cycles_while_the_lock_is_held_across_a_yield_wait_for_its_release) {
    set_tone_hook(tone_sleeping_for_real);
    forget_puts();
    print_text("x", 0);
    press_later("KeyA", "a", 20);
    print_text("\a", 0);
    EXPECT_EQ(seen.puts, 0) << "a cycle presented during the write";
    EXPECT_TRUE(seen.ring_empty) << "a cycle handled a key during the write";
    let_cycles_run();
    EXPECT_EQ(puts(), (row_spans{{0, 8}}));
    EXPECT_EQ(ring(), codes{'a'});
}

// Keys still reach the game in a hidden tab; the picture waits.
TEST_F(web_page, a_hidden_tab_presents_nothing_and_coming_back_the_whole_picture) {
    forget_puts();
    set_hidden(1);
    int before = frames();
    print_text("x", 0);
    EXPECT_TRUE(press("KeyA", "a", 0));
    let_cycles_run();
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(puts(), row_spans{});
    EXPECT_EQ(ring(), codes{'a'});
    set_hidden(0);
    let_cycles_run();
    EXPECT_EQ(puts(), (row_spans{{0, 400}}));
}

// The program's key wait has no timer of its own: the tab shown again
// presents what was drawn while it was hidden, and the key resumes the wait.
TEST_F(web_page, a_key_wait_outlasts_the_tab_hidden_and_shown_and_ends_with_the_key) {
    forget_puts();
    set_hidden(1);
    print_text("x", 0);
    show_then_press_later("KeyB", "b");
    guard_against_a_wait_never_resumed(1);
    EXPECT_EQ(wait_key(), 'b');
    guard_against_a_wait_never_resumed(0);
    EXPECT_EQ(puts(), (row_spans{{0, 400}}));
}

TEST_F(web_page, the_end_hides_the_picture_offers_a_new_game_and_lets_keys_be) {
    screen_close();
    EXPECT_TRUE(element_hidden("screen"));
    EXPECT_FALSE(element_hidden("new-game"));
    EXPECT_FALSE(press("KeyA", "a", 0));
    thread_sleep(30);
    EXPECT_EQ(take_key(), 0);
}

} // namespace

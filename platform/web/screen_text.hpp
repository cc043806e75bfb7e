// The screen as text for screen readers. The page holds the screen's rows
// for reading line by line, and one live message for what the game wrote
// since the program last waited for the player: the presentation cycles
// run only while it waits, so each cycle that finds new text says it once,
// all of it, in screen order.
#pragma once

#include "console/window/screen_state.hpp"

#include <string>

// One row's text (row counted from 0) as UTF-8, code page 437 shown as
// Unicode, without the blanks at either end. The cursor mark draws over a
// glyph without erasing it: that cell reads as the glyph the picture
// still shows.
std::string screen_text_row(const screen_state& screen, int row);

// Forgets what the page was told: the next update tells every row.
void screen_text_reset();
// Tells the page the rows whose text changed since the last update, looking
// only at the text rows over the changed pixel rows first..last (every row
// after a reset), and says what is new.
void screen_text_update(const screen_state& screen, int first_pixel_row, int last_pixel_row);
// The whole picture is shown again (the tab came back): its text is not
// new.
void screen_text_shown_again();
// The picture has gone: nothing of the last screen is left to read, and
// the end is said.
void screen_text_close();

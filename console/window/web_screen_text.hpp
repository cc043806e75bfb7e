// The screen as text for screen readers: the rows of the visible page's
// text cell grid, in the page's live region, each row updated only when
// its text changed, so that each new line is announced once.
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
// after a reset).
void screen_text_update(const screen_state& screen, int first_pixel_row, int last_pixel_row);

// The page's presentation behind the web back-end. The page has one thread:
// a presentation cycle runs while the program sleeps, at once for a key or
// a page event and in the next display frame for rows drawn, and never at
// rest or in a hidden tab. The screen lock is a count of the program's
// holds, so that a cycle that finds it held (the program sleeps under it
// while the bell sounds) does nothing and catches up after the release.
#pragma once

#include <cstdint>

// Takes the page's canvas and starts listening: 0, or 1 when the page
// has no canvas to draw on.
std::int32_t presentation_open(const char* title, std::int32_t width, std::int32_t height);
// Stops the cycles and takes the picture out of sight; safe after a failed
// open and when nothing is open.
void presentation_close();

void presentation_lock();
void presentation_unlock();

// One presentation cycle: the changed rows shown, the keys and page events
// handled, the text field moved to the cursor.
void presentation_cycle();

// The page's presentation behind the web back-end. The page has one thread:
// the presentation cycle is a browser timer that runs while the program
// sleeps, and the screen lock is a count of the program's holds, so that a
// cycle that finds it held (the program sleeps under it while the bell
// sounds) does nothing and catches up in the next one.
#pragma once

#include <cstdint>

// Takes the page's canvas and starts the cycles: 0, or 1 when the page
// has no canvas to draw on.
std::int32_t presentation_open(const char* title, std::int32_t width, std::int32_t height);
// Stops the cycles and takes the picture out of sight; safe after a failed
// open and when nothing is open.
void presentation_close();

void presentation_lock();
void presentation_unlock();

// One presentation cycle, as the timer runs it.
void presentation_cycle();

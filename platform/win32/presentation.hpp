// The Win32 presentation: the window thread, which owns the window,
// presents the visible framebuffer and handles the window's messages.
#pragma once

#include <cstdint>

// Starts the window thread and waits until its window is up: 0, or 1 when
// the thread could not make one.
std::int32_t presentation_open(const char* title, std::int32_t width, std::int32_t height,
                               std::int32_t refresh, std::int32_t flags);
// Stops the window thread and releases what open made; safe after a failed
// open and when nothing is open.
void presentation_close();

// The screen mutex.
void presentation_lock();
void presentation_unlock();

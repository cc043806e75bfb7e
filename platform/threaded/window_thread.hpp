// The window thread of a back-end that has one, and the screen mutex it
// shares with the main thread: the part of the window state that is shared;
// the rest is set up before the thread starts and is then the thread's alone.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

struct window_thread_state {
    std::atomic<bool> running{false};
    std::thread thread;
    std::unique_ptr<std::recursive_mutex> screen_mutex;
};

// Starts body, which sets ready once its window is up or cannot be made, and
// waits for that answer: true when the window is up.
bool window_thread_start(window_thread_state& t, void (*body)(std::promise<bool> ready));
// Ends the thread's cycles and joins it; safe when it never started.
void window_thread_stop(window_thread_state& t);

void window_thread_lock(window_thread_state& t);
void window_thread_unlock(window_thread_state& t);

/*
 * Runs a window thread and waits until its body reports whether the window came up. The screen
 * mutex exists only from start to stop; lock and unlock do nothing outside that span.
 */
#include "platform/threaded/window_thread.hpp"

#include <system_error>

bool window_thread_start(window_thread_state& t, void (*body)(std::promise<bool> ready)) {
    // Recursive, so a thread holding it may lock it again.
    t.screen_mutex = std::make_unique<std::recursive_mutex>();
    t.running = true;
    std::promise<bool> ready;
    std::future<bool> up = ready.get_future();
    try {
        t.thread = std::thread(body, std::move(ready));
    } catch (const std::system_error&) {
        return false;
    }
    return up.get();
}

void window_thread_stop(window_thread_state& t) {
    t.running = false;
    if (t.thread.joinable()) t.thread.join();
    t.screen_mutex.reset();
}

void window_thread_lock(window_thread_state& t) {
    if (t.screen_mutex) t.screen_mutex->lock();
}

void window_thread_unlock(window_thread_state& t) {
    if (t.screen_mutex) t.screen_mutex->unlock();
}

/*
 * Blocks the calling thread for the given number of milliseconds.
 */
#include "console/window/platform.hpp"
#include "platform/platform.hpp"

#include <chrono>
#include <thread>

void thread_sleep(std::int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The main thread's key wait against a thread that stores keys: a signal
// given while the waiter is between its look at the ring and its sleep must
// still wake it. The waits have no bound, so a lost signal hangs the wait;
// a generous guard turns that into a failure.
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr auto hang_guard = std::chrono::seconds(60);

// Waits on the current thread as wait_key does: a look, then a sleep.
void take_every_key(const std::atomic<int>& stored, std::atomic<int>& taken, int count) {
    for (int t = 0; t < count; ++t) {
        while (stored.load() == t) key_signal_wait();
        taken = t + 1;
    }
}

} // namespace

TEST(key_signal, a_signal_given_before_the_wait_ends_it_at_once) {
    key_signal_give();
    auto waited = std::async(std::launch::async, key_signal_wait);
    bool ended = waited.wait_for(hang_guard) == std::future_status::ready;
    if (!ended) key_signal_give();
    EXPECT_TRUE(ended) << "the signal given before the wait was lost";
}

// Each key is stored only once the one before has been taken, so the
// waiter is about to sleep, or asleep, whenever one comes: every signal
// must end one wait.
TEST(key_signal, keys_stored_one_by_one_each_end_the_wait_for_them) {
    constexpr int count = 5000;
    std::atomic<int> stored{0}, taken{0};
    std::atomic<bool> stop{false};
    std::thread storing([&] {
        for (int k = 1; k <= count && !stop; ++k) {
            while (taken.load() < k - 1 && !stop) std::this_thread::yield();
            stored = k;
            key_signal_give();
        }
    });
    auto waiting =
        std::async(std::launch::async, take_every_key, std::cref(stored), std::ref(taken), count);
    bool ended = waiting.wait_for(hang_guard) == std::future_status::ready;
    int missed = taken.load() + 1;
    stop = true;
    while (waiting.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        stored = count;
        key_signal_give();
    }
    storing.join();
    EXPECT_TRUE(ended) << "the wait missed the signal of key " << missed;
}

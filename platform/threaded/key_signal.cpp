#include "platform/platform.hpp"

#include <condition_variable>
#include <mutex>

namespace {

// A flag that stays given until the waiter takes it, so no signal is lost.
struct key_signal_state {
    std::mutex lock;
    std::condition_variable given_changed;
    bool given = false;
};

key_signal_state key_signal;

} // namespace

void key_signal_wait() {
    std::unique_lock hold(key_signal.lock);
    key_signal.given_changed.wait(hold, [] { return key_signal.given; });
    key_signal.given = false;
}

void key_signal_give() {
    {
        std::lock_guard hold(key_signal.lock);
        key_signal.given = true;
    }
    key_signal.given_changed.notify_one();
}

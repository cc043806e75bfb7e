/*
 * One fixed ring of key codes for the whole process. Storing writes at the write index, pushes the
 * oldest code out when the ring is full, and signals waiters. Taking reads codes oldest first.
 */
#include "console/keyboard/keyboard.hpp"
#include "platform/platform.hpp"

namespace {

// The one ring of the process, shared by every screen opened.
key_ring ring;

std::int32_t next_slot(std::int32_t index) {
    // Wraps 15 back to 0.
    return (index + 1) % key_ring::slot_count;
}

} // namespace

void store_key(std::int32_t code) {
    ring.slots[ring.write_index] = code;
    ring.write_index = next_slot(ring.write_index);
    // Letting the write index meet the read index would make the ring look empty, so the oldest
    // code is dropped instead.
    if (ring.write_index == ring.read_index) ring.read_index = next_slot(ring.read_index);
    key_signal_give();
}

std::int32_t take_key() {
    if (key_ring_empty()) return 0;
    std::int32_t code = ring.slots[ring.read_index];
    ring.read_index = next_slot(ring.read_index);
    return code;
}

bool key_ring_empty() {
    return ring.read_index == ring.write_index;
}

/*
 * Picks the first back-end in the list that opens. A flags value of -1, or a qzgfx of "null" in
 * any case, gives the memory-only back-end at once. Without qzgfx, every back-end is tried with
 * the flags as asked, then with full screen flipped. With qzgfx, the named back-end is tried
 * before all the others at each full-screen setting. A failed open is followed by close before the
 * next try.
 */
#include "console/window/backend.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

struct pass {
    bool named_only;
    bool flip_full_screen;
};

constexpr std::array<pass, 2> passes_unset = {{{false, false}, {false, true}}};
constexpr std::array<pass, 4> passes_named = {
    {{true, false}, {false, false}, {true, true}, {false, true}}};

constexpr std::int32_t flag_full_screen = 1;

// Equal only when the lengths match and each byte pair agrees under std::tolower.
bool names_equal(std::string_view a, std::string_view b) {
    auto same = [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

} // namespace

const backend* choose_backend(std::span<const backend* const> list, const char* title,
                              std::int32_t width, std::int32_t height, std::int32_t depth,
                              std::int32_t refresh, std::int32_t flags, const char* qzgfx) {
    if (flags == -1 || (qzgfx && names_equal(qzgfx, "null"))) return &null_backend();
    std::span<const pass> passes = qzgfx ? std::span<const pass>(passes_named) : passes_unset;
    for (const pass& p : passes) {
        std::int32_t pass_flags = p.flip_full_screen ? flags ^ flag_full_screen : flags;
        for (const backend* b : list) {
            if (p.named_only && !names_equal(b->name, qzgfx)) continue;
            // Refresh 60 is tried as 60, then as 0. Refresh 0 is simply tried twice.
            for (std::int32_t rate : {refresh, 0}) {
                if (b->open(title, width, height, depth, rate, pass_flags) == 0) return b;
                b->close();
            }
        }
    }
    // Reached when no back-end opens in any pass.
    return nullptr;
}

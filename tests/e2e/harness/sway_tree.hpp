// A client's window as sway's layout tree describes it.
#pragma once

#include "e2e/harness/sway_display.hpp"

#include <optional>
#include <string>
#include <string_view>

struct sway_view {
    std::string title;
    std::string app_id;
    area content;  // where the container shows the client, on the output
    area geometry; // the size the client gave its window
    bool floating = false;
    bool full_screen = false;
    bool focused = false;
    bool idle_inhibited = false; // by the client itself
};

// The first view whose app_id is app_id; nothing when there is none or the
// tree is no JSON.
std::optional<sway_view> find_view(const std::string& tree, std::string_view app_id);

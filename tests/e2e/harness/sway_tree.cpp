/*
 * Parses sway's get_tree JSON without exceptions, searches it depth-first for the first node with
 * a given app_id, and turns that node into a sway_view of its placement and state. Missing fields
 * fall back to zero, empty or false.
 */
#include "e2e/harness/sway_tree.hpp"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

area area_of(const json& rectangle) {
    // Any missing coordinate is 0.
    return {rectangle.value("x", 0), rectangle.value("y", 0), rectangle.value("width", 0),
            rectangle.value("height", 0)};
}

sway_view view_of(const json& node) {
    sway_view view;
    view.title = node.value("name", "");
    view.app_id = node.value("app_id", "");
    area outer = area_of(node.value("rect", json::object()));
    area inner = area_of(node.value("window_rect", json::object()));
    // window_rect is relative to rect, so rect x 100 and window_rect x 2 give content x 102; the
    // size is the window's own.
    view.content = {outer.x + inner.x, outer.y + inner.y, inner.width, inner.height};
    view.geometry = area_of(node.value("geometry", json::object()));
    view.floating = node.value("type", "") == "floating_con";
    view.full_screen = node.value("fullscreen_mode", 0) != 0;
    view.focused = node.value("focused", false);
    json inhibitors = node.value("idle_inhibitors", json::object());
    // Without an application inhibitor the default "none" means not inhibited.
    view.idle_inhibited = inhibitors.value("application", "none") != "none";
    return view;
}

const json* find_node(const json& node, std::string_view app_id) {
    if (node.is_object() && node.contains("app_id") && node["app_id"].is_string() &&
        node["app_id"].get<std::string>() == app_id)
        return &node;
    // Tiled children are searched before floating ones, and the first match ends the search.
    for (const char* children : {"nodes", "floating_nodes"}) {
        if (!node.contains(children)) continue;
        for (const json& child : node[children])
            if (const json* found = find_node(child, app_id)) return found;
    }
    return nullptr;
}

} // namespace

std::optional<sway_view> find_view(const std::string& tree, std::string_view app_id) {
    // With exceptions off, bad JSON yields a discarded value instead of throwing.
    json root = json::parse(tree, nullptr, false);
    if (root.is_discarded()) return std::nullopt;
    const json* node = find_node(root, app_id);
    if (!node) return std::nullopt;
    return view_of(*node);
}

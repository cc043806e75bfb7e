// The scale that X desktops keep in the root window's resources.
#pragma once

#include <optional>
#include <string_view>

// The desktop's scale that X and its desktops count as 1.
inline constexpr double base_dpi = 96.0;

// Xft.dpi from the text of an X resource database ("Xft.dpi:\t192\n"), as
// desktops put it on the root window; nothing when absent or unreadable.
std::optional<double> xft_dpi(std::string_view resources);

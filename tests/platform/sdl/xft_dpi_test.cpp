// Where X desktops keep their scale.
#include "platform/sdl/xft_dpi.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A value comes back only for the exact key Xft.dpi with a positive number, spaces around key and
// colon allowed; other keys, a word, 0 or empty text give nullopt.
TEST(xft_dpi, is_read_from_the_resource_database_text) {
    struct case_ {
        const char* resources;
        std::optional<double> dpi;
    };
    for (auto [resources, dpi] : {
             case_{"Xft.dpi:\t192\n", 192.0},
             case_{"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0},
             case_{"  Xft.dpi :  120.5  ", 120.5},
             case_{"Xcursor.size:\t48\n", std::nullopt},
             case_{"Xft.dpix:\t192\n", std::nullopt},
             case_{"Xft.dpi:\tlarge\n", std::nullopt},
             case_{"Xft.dpi:\t0\n", std::nullopt},
             case_{"", std::nullopt},
         })
        EXPECT_EQ(xft_dpi(resources), dpi) << resources;
}

} // namespace

// Waiting for a screen: a picture grabbed again and again until it decodes
// as the expected screen, and the report when it never does.
#pragma once

#include "e2e/harness/picture.hpp"
#include "e2e/harness/screen_compare.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

using screen_grabber = std::function<std::optional<picture>()>;
using screen_expectation = std::function<expected_screen(const decoded_screen&)>;

struct screen_poll {
    bool shown = false;
    expected_screen expected; // as built for the last picture
    std::optional<picture> image;
    std::string difference;
};

// Grabs until the picture shows the expected screen, timeout passes, or
// still_running says the program has gone.
screen_poll poll_screen(const screen_grabber& grab, const std::function<bool()>& still_running,
                        const screen_expectation& expected_for, std::chrono::milliseconds timeout);

// Adds a test failure that starts with heading and names the saved rows and
// picture of a poll that failed.
void report_screen_failure(const std::string& heading, const screen_poll& poll);

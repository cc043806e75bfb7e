/*
 * Polls a screen grabber until a decoded picture matches an expectation built from that picture,
 * the timeout passes, or the program stops, and on failure reports the expected rows, the decoded
 * rows and a PNG as saved artefacts. The returned screen_poll carries the last picture and
 * difference.
 */
#include "e2e/harness/screen_poll.hpp"

#include "e2e/harness/artefacts.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);

} // namespace

screen_poll poll_screen(const screen_grabber& grab, const std::function<bool()>& still_running,
                        const screen_expectation& expected_for, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    screen_poll poll;
    // Kept when no grab succeeds, so shown stays false and the report says why.
    poll.difference = "the screen could not be grabbed\n";
    for (;;) {
        poll.image = grab();
        if (poll.image) {
            decoded_screen decoded = decode_screen(*poll.image);
            // The expectation is rebuilt from each decoded picture, not fixed once.
            poll.expected = expected_for(decoded);
            poll.difference = screen_difference(poll.expected, decoded);
        }
        poll.shown = poll.difference.empty();
        // Even a failed poll returns the last picture and difference, which report_screen_failure
        // needs.
        if (poll.shown || std::chrono::steady_clock::now() >= deadline || !still_running())
            return poll;
        std::this_thread::sleep_for(poll_interval);
    }
}

void report_screen_failure(const std::string& heading, const screen_poll& poll) {
    std::string report = heading;
    report +=
        "expected rows: " + save_artefact("expected.txt", readable_screen(poll.expected)).string();
    if (poll.image) {
        report +=
            "\ndecoded rows: " +
            save_artefact("decoded.txt", readable_screen(decode_screen(*poll.image))).string();
        std::filesystem::path png = artefact_folder() / "screen.png";
        // The PNG path is named only when saving succeeded.
        if (save_png(*poll.image, png)) report += "\npicture: " + png.string();
    }
    ADD_FAILURE() << report;
}

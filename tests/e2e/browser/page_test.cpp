// What the page is made of and what it does with what is typed: one file
// that asks the network for nothing, and typed text that stays text.
#include "e2e/browser/harness/browser_session.hpp"

#include <gtest/gtest.h>

namespace {

TEST(browser_page, the_file_is_the_only_request_and_the_title_is_the_games) {
    page_options options;
    options.watch_network = true;
    browser_session session(options);
    ASSERT_TRUE(pass_greeting(session));
    ASSERT_TRUE(play_right_up_to(session, 1));
    session.protocol().drain(std::chrono::milliseconds(200));
    EXPECT_EQ(network_requests(session), std::vector<std::string>{session.url()});
    EXPECT_EQ(session.evaluate("document.title"), "raetsel");
}

TEST(browser_page, typed_markup_is_shown_as_text_and_never_becomes_markup) {
    const std::string markup = "<img src=x onerror=window.injected=1><b id=typed>";
    browser_session session;
    ASSERT_TRUE(reach_level(session, 1));
    std::optional<json> elements = session.evaluate("document.querySelectorAll('*').length");
    ASSERT_TRUE(session.type(markup));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing(markup).screen()));
    EXPECT_EQ(session.evaluate("document.querySelectorAll('*').length"), elements);
    EXPECT_EQ(session.evaluate("document.getElementById('typed') === null && !window.injected"),
              true);
    EXPECT_EQ(session.evaluate("document.documentElement.outerHTML.includes('<b id=typed')"),
              false);
}

} // namespace

// The page for a screen reader: a live region that holds the screen's text,
// code page 437 shown as Unicode, and a picture that says what it is.
#include "e2e/browser/harness/browser_session.hpp"

#include "console/keyboard/keyboard.hpp"
#include "console/text/code_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

std::string trimmed(std::string_view line) {
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(line.substr(first, line.find_last_not_of(' ') - first + 1));
}

// The lines a screen reader should find: every row that shows anything, its
// bytes as Unicode, blanks at either end left out.
std::vector<std::string> readable_lines(const expected_screen& screen) {
    std::vector<std::string> lines;
    for (const std::string& row : screen.rows) {
        std::string text;
        for (char b : row) utf8_append(text, cp437_to_unicode(static_cast<std::uint8_t>(b)));
        if (std::string line = trimmed(text); !line.empty()) lines.push_back(line);
    }
    return lines;
}

// The live region's lines in the same form.
std::vector<std::string> live_lines(browser_session& session) {
    std::optional<json> text = session.evaluate("document.getElementById('screen-text').innerText");
    std::vector<std::string> lines;
    if (!text || !text->is_string()) return lines;
    std::istringstream in(text->get<std::string>());
    for (std::string line; std::getline(in, line);)
        if (std::string t = trimmed(line); !t.empty()) lines.push_back(t);
    return lines;
}

// Waits until the live region reads as the screen does.
bool live_region_reads(browser_session& session, const expected_screen& screen) {
    std::vector<std::string> expected = readable_lines(screen);
    auto deadline = std::chrono::steady_clock::now() + page_screen_wait;
    std::vector<std::string> seen;
    while ((seen = live_lines(session)) != expected) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::string report;
            for (const std::string& line : seen) report += "\n  " + line;
            ADD_FAILURE() << "the live region reads:" << report;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(browser_screen_reader, the_live_region_reads_each_screen_and_the_typed_answer) {
    browser_session session;
    ASSERT_TRUE(session.ready());
    EXPECT_EQ(session.evaluate("document.getElementById('screen-text').getAttribute('aria-live')"),
              "polite");
    ASSERT_TRUE(live_region_reads(session, greeting().screen()));
    ASSERT_TRUE(session.press({"Enter"}));
    ASSERT_TRUE(live_region_reads(session, level_clue(1).editing("").screen()));
    ASSERT_TRUE(session.type("7■"));
    ASSERT_TRUE(live_region_reads(session, level_clue(1).editing("7\xFE").screen()));
    ASSERT_TRUE(session.press({"Backspace", "Enter"}));
    screen_builder praised = level_clue(1);
    ASSERT_TRUE(
        live_region_reads(session, praised.answered("7").line(praise_after_level(1)).screen()));
    ASSERT_TRUE(session.press({"Enter"}));
    ASSERT_TRUE(session.press({"Enter"}));
    screen_builder rebuked = level_clue(2);
    EXPECT_TRUE(live_region_reads(session, rebuked.answered("").line(rebuke).screen()));
}

// Records the text of every line of the live region that changes from now on.
constexpr std::string_view watch_live_region = R"js((() => {
    window.live_changes = [];
    const region = document.getElementById('screen-text');
    new MutationObserver(records => {
        for (const r of records) {
            const line = r.target.nodeType === Node.TEXT_NODE ? r.target.parentNode : r.target;
            if (line !== region) live_changes.push(line.textContent);
        }
    }).observe(region, { childList: true, subtree: true, characterData: true });
    return true;
})())js";

// The lines that changed since the last call, once the screen shows expected.
std::optional<json> changes_until(browser_session& session, const expected_screen& expected) {
    if (!session.expect_screen(expected)) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return session.evaluate("(() => { const c = live_changes; live_changes = []; return c; })()");
}

TEST(browser_screen_reader, one_change_on_the_screen_is_one_change_of_one_line) {
    browser_session session;
    ASSERT_TRUE(pass_greeting(session));
    ASSERT_TRUE(session.evaluate(watch_live_region));
    // The cursor mark moves with each key; it is never part of the text.
    ASSERT_TRUE(session.type("x"));
    EXPECT_EQ(changes_until(session, level_clue(1).editing("x").screen()), json({">x"}));
    ASSERT_TRUE(session.press({"Enter"}));
    screen_builder rebuked = level_clue(1);
    EXPECT_EQ(changes_until(session, rebuked.answered("x").line(rebuke).screen()),
              json({trimmed(rebuke)}));
}

// The nodes of the accessibility tree with this role.
std::vector<json> nodes_with_role(const json& tree, std::string_view role) {
    std::vector<json> found;
    for (const json& node : tree["nodes"])
        if (node.contains("role") && node["role"].value("value", json("")) == role)
            found.push_back(node);
    return found;
}

TEST(browser_screen_reader, the_picture_is_a_labelled_image_and_the_text_a_polite_live_region) {
    browser_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    session.call("Accessibility.enable");
    std::optional<json> tree = session.call("Accessibility.getFullAXTree");
    ASSERT_TRUE(tree);
    // Chromium names the ARIA role img "image".
    std::vector<json> images = nodes_with_role(*tree, "image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FALSE(images[0]["name"].value("value", json("")).get<std::string>().empty());
    bool polite = false;
    bool greeting_read = false;
    for (const json& node : (*tree)["nodes"]) {
        for (const json& property : node.value("properties", json::array()))
            polite = polite || (property["name"] == "live" &&
                                property["value"].value("value", json("")) == "polite");
        std::string name = node.value("name", json::object()).value("value", json("")).dump();
        greeting_read = greeting_read || name.find("Gutes Gelingen ;)") != std::string::npos;
    }
    EXPECT_TRUE(polite) << "no node of the tree is a polite live region";
    EXPECT_TRUE(greeting_read) << "the greeting's text is not in the accessibility tree";
}

} // namespace

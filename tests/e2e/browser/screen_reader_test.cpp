// The page for a screen reader, over the DevTools protocol: the screen's
// text to read row by row, code page 437 shown as Unicode; one live message
// per wait for the player; the tree a reader finds, and what axe-core finds
// wrong with it.
#include "e2e/browser/harness/browser_session.hpp"
#include "e2e/browser/harness/screen_reader_desktop.hpp"

#include "console/keyboard/keyboard.hpp"
#include "console/text/code_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string trimmed(std::string_view line) {
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(line.substr(first, line.find_last_not_of(' ') - first + 1));
}

// The lines of the text for reading in the same form.
std::vector<std::string> live_lines(browser_session& session) {
    std::optional<json> text = session.evaluate("document.getElementById('screen-text').innerText");
    std::vector<std::string> lines;
    if (!text || !text->is_string()) return lines;
    std::istringstream in(text->get<std::string>());
    for (std::string line; std::getline(in, line);)
        if (std::string t = trimmed(line); !t.empty()) lines.push_back(t);
    return lines;
}

// Waits until the text for reading reads as the screen does.
bool live_region_reads(browser_session& session, const expected_screen& screen) {
    std::vector<std::string> expected = readable_lines(screen);
    auto deadline = std::chrono::steady_clock::now() + page_screen_wait;
    std::vector<std::string> seen;
    while ((seen = live_lines(session)) != expected) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::string report;
            for (const std::string& line : seen) report += "\n  " + line;
            ADD_FAILURE() << "the text for reading reads:" << report;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(browser_screen_reader, the_text_for_reading_follows_each_screen_and_the_typed_answer) {
    browser_session session;
    ASSERT_TRUE(session.ready());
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

// Records every message of the live element from now on.
constexpr std::string_view watch_messages = R"js((() => {
    window.messages = [];
    const said = document.getElementById('said');
    new MutationObserver(() => messages.push(said.textContent))
        .observe(said, { childList: true, subtree: true, characterData: true });
    return true;
})())js";

// The messages since the last call, once the screen shows expected.
std::optional<json> messages_until(browser_session& session, const expected_screen& expected) {
    if (!session.expect_screen(expected)) return std::nullopt;
    // A message goes out in the cycle that shows the screen; the next
    // cycles have nothing more to say.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return session.evaluate("(() => { const m = messages; messages = []; return m; })()");
}

std::string lines_of(const expected_screen& screen) {
    std::string text;
    for (const std::string& line : readable_lines(screen))
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

TEST(browser_screen_reader, each_wait_for_the_player_says_what_was_written_once) {
    browser_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    EXPECT_EQ(session.evaluate("document.getElementById('said').textContent"),
              lines_of(greeting().screen()));
    ASSERT_TRUE(session.evaluate(watch_messages));
    ASSERT_TRUE(session.press({"Enter"}));
    // All 26 numbers and the prompt, in screen order, as one message.
    EXPECT_EQ(messages_until(session, level_clue(1).editing("").screen()),
              json({lines_of(level_clue(1).editing("").screen())}));
    // The reader echoes the key; the cursor moving says nothing.
    ASSERT_TRUE(session.type("x"));
    EXPECT_EQ(messages_until(session, level_clue(1).editing("x").screen()), json::array());
    ASSERT_TRUE(session.press({"Enter"}));
    screen_builder rebuked = level_clue(1);
    EXPECT_EQ(messages_until(session, rebuked.answered("x").line(rebuke).screen()),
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

std::string name_of(const json& node) {
    return node.value("name", json::object()).value("value", json("")).get<std::string>();
}

bool has_property(const json& node, std::string_view name, const json& value) {
    for (const json& property : node.value("properties", json::array()))
        if (property["name"] == name && property["value"].value("value", json()) == value)
            return true;
    return false;
}

// A reader starts in the labelled text field, which takes the keys; the
// picture is left to the text.
TEST(browser_screen_reader, the_tree_has_a_focused_text_field_a_polite_message_and_no_picture) {
    browser_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    session.call("Accessibility.enable");
    std::optional<json> tree = session.call("Accessibility.getFullAXTree");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(nodes_with_role(*tree, "image").empty());
    EXPECT_EQ(nodes_with_role(*tree, "main").size(), 1u);
    std::vector<json> headings = nodes_with_role(*tree, "heading");
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_TRUE(has_property(headings[0], "level", 1));
    std::vector<json> fields = nodes_with_role(*tree, "textbox");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_FALSE(name_of(fields[0]).empty());
    EXPECT_TRUE(has_property(fields[0], "focused", true));
    int polite = 0;
    for (const json& node : (*tree)["nodes"]) polite += has_property(node, "live", "polite");
    EXPECT_GT(polite, 0) << "no node of the tree is a polite live region";
    // The end leaves the offer of a new game, focused, and no text field.
    ASSERT_TRUE(session.press({"Enter"}));
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.press({"Enter", "Enter"}));
    ASSERT_TRUE(session.ended());
    tree = session.call("Accessibility.getFullAXTree");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(nodes_with_role(*tree, "textbox").empty());
    std::vector<json> buttons = nodes_with_role(*tree, "button");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(name_of(buttons[0]), "Neues Spiel");
    EXPECT_TRUE(has_property(buttons[0], "focused", true));
}

// axe-core, as npm installed it for the tests, run in the page.
std::optional<json> axe_violations(browser_session& session) {
    static const std::string axe = [] {
        std::ifstream in(std::string(BROWSER_NODE_MODULES) + "/axe-core/axe.min.js");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    if (axe.empty() || !session.evaluate(axe + "\n;true")) return std::nullopt;
    return session.evaluate(
        "axe.run(document).then(r => r.violations.map(v => v.id + ': ' + v.help))");
}

TEST(browser_screen_reader, axe_finds_nothing_in_the_greeting_a_level_and_the_end) {
    browser_session session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.expect_screen(greeting().screen()));
    EXPECT_EQ(axe_violations(session), json::array()) << "greeting";
    ASSERT_TRUE(session.press({"Enter"}));
    ASSERT_TRUE(session.expect_screen(level_clue(1).editing("").screen()));
    EXPECT_EQ(axe_violations(session), json::array()) << "level 1";
    ASSERT_TRUE(session.type("x"));
    ASSERT_TRUE(session.press({"Enter", "Enter"}));
    ASSERT_TRUE(session.ended());
    EXPECT_EQ(session.evaluate("document.getElementById('screen-text').textContent"), "");
    EXPECT_EQ(axe_violations(session), json::array()) << "the end";
}

} // namespace

// The game's page in a headless Chromium of its own: the HTML file copied
// alone into an empty folder and opened from there, typed at with key
// events of the DevTools protocol, its canvas read back cell by cell.
#pragma once

#include "e2e/browser/harness/canvas_grab.hpp"
#include "e2e/browser/harness/chromium.hpp"
#include "e2e/browser/harness/key_events.hpp"
#include "e2e/harness/playing.hpp"
#include "e2e/harness/screen_poll.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr auto page_wait = std::chrono::seconds(30);
inline constexpr auto page_screen_wait = std::chrono::seconds(8);

struct page_options {
    // The HTML file to open; empty for the built page.
    std::filesystem::path page;
    // An address to open instead of a file, such as a web host's.
    std::string url;
    // What the page sets once it has opened its screen.
    std::string ready_condition = "window.raetsel_ready === true";
    // Scripts that run in every document before the page's own.
    std::vector<std::string> scripts;
    // Network events are recorded from before the page loads.
    bool watch_network = false;
    // A phone's way in: touch events, a tap on the picture to bring up the
    // on-screen keyboard, text that arrives as input events (Input.insertText)
    // and Enter and Backspace still as keys.
    bool touch = false;
};

// The page as make web writes it; RAETSEL_PAGE overrides.
std::filesystem::path built_page();

class browser_session {
  public:
    explicit browser_session(const page_options& options = {});
    browser_session(const browser_session&) = delete;
    browser_session& operator=(const browser_session&) = delete;

    // Whether the page shows its screen; the constructor has reported why
    // not.
    bool ready() const { return ready_; }

    bool expect_screen(const expected_screen& expected,
                       std::chrono::milliseconds timeout = page_screen_wait);
    bool expect_screen(const screen_expectation& expected_for,
                       std::chrono::milliseconds timeout = page_screen_wait);
    // The canvas's pixels; nothing when the page shows no canvas.
    std::optional<picture> grab();
    std::optional<decoded_screen> screen();

    // Types UTF-8 text a key at a time, at a typist's pace.
    bool type(std::string_view text);
    // Presses named keys one after the other (see named_key).
    bool press(const std::vector<std::string>& names);
    bool press_key(const keystroke& press);
    // A tap with one finger on the middle of an element.
    bool tap(std::string_view selector);
    // Text as an on-screen keyboard or input method commits it.
    bool insert_text(std::string_view text);
    // A composition in progress, as an input method shows it before committing.
    bool compose(std::string_view text);
    // Backspace as many phone keyboards send it: a key of no identity whose
    // only effect is an input event deleting backwards.
    bool delete_backward_by_input();
    // Sends the down and up events of every press without waiting for one
    // to be handled before the next goes: as fast as the protocol allows.
    bool flood(const std::vector<keystroke>& presses);

    // The value of a JavaScript expression in the page, promises awaited;
    // nothing when it throws.
    std::optional<json> evaluate(std::string_view expression);
    // Waits until a JavaScript condition holds.
    bool wait_until(std::string_view condition, std::chrono::milliseconds timeout = page_wait);
    // A command to the page's session.
    std::optional<json> call(std::string_view method, const json& params = json::object());

    // Opens the page's address again, as a player starting the game anew,
    // and waits for it to be ready.
    bool reopen(std::string_view ready_condition = "window.raetsel_ready === true");
    // Whether the page has closed its picture and offers a new game.
    bool ended(std::chrono::milliseconds timeout = page_screen_wait);
    // The page's uncaught exceptions and console output so far, a line each.
    std::string page_messages();
    // Clicks the middle of an element with the mouse.
    bool click(std::string_view selector);

    devtools& protocol() { return browser_.protocol(); }
    const std::string& url() const { return url_; }
    int browser_pid() const { return browser_.pid(); }

  private:
    bool open(const page_options& options);
    // The page copied alone into the session's folder, as a file: URL; empty
    // when it cannot be.
    std::string copy_page(const std::filesystem::path& chosen);
    // The middle of an element in CSS pixels; nothing when there is none.
    std::optional<std::pair<double, double>> middle_of(std::string_view selector);

    temporary_folder folder_;
    chromium browser_;
    std::string session_;
    std::string url_;
    bool touch_ = false;
    bool ready_ = false;
};

// What the page asked the network for, of the events received so far: each
// address cut to 200 bytes. data: URLs are left out, being the page reading
// what it carries inline.
std::vector<std::string> network_requests(browser_session& session);

// The game's page in a browser driven through W3C WebDriver, classic or
// BiDi: the HTML file copied alone into an empty folder and opened from
// there, typed at with the protocol's key actions, which the browser turns
// into real key events, its canvas read back cell by cell. Each engine's
// session says how a script runs and how actions are sent.
#pragma once

#include "e2e/browser/harness/canvas_grab.hpp"
#include "e2e/browser/harness/key_events.hpp"
#include "e2e/harness/playing.hpp"
#include "e2e/harness/screen_poll.hpp"
#include "e2e/harness/temporary_folder.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class webdriver_session {
  public:
    webdriver_session() = default;
    webdriver_session(const webdriver_session&) = delete;
    webdriver_session& operator=(const webdriver_session&) = delete;
    virtual ~webdriver_session() = default;

    // Whether the page shows its screen; opening has reported why not.
    bool ready() const { return ready_; }

    bool expect_screen(const expected_screen& expected,
                       std::chrono::milliseconds timeout = std::chrono::seconds(8));
    std::optional<picture> grab();
    // Types UTF-8 text a key at a time, at a typist's pace.
    bool type(std::string_view text);
    // Presses named keys one after the other (see named_key).
    bool press(const std::vector<std::string>& names);
    // Clicks the middle of an element with the mouse.
    bool click(std::string_view selector);

    // The value of a JavaScript expression in the page, passed through
    // JSON; nothing when it throws.
    std::optional<json> evaluate(std::string_view expression);
    bool wait_until(std::string_view condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Whether the page has closed its picture and offers a new game.
    bool ended();
    // Opens the page's address again, as a player starting the game anew,
    // and waits for it to be ready.
    bool reopen();
    // The colours of a grab of the page as the browser shows it.
    std::set<std::uint32_t> colours_on_screen();

  protected:
    // Opens url, or else a copy of the built page in a folder of its own,
    // and waits for it to be ready; sets ready().
    void open_page(const std::string& url = {});

    // Runs a script body (which returns a string) in the page; its result.
    virtual std::optional<std::string> run_script(const std::string& body) = 0;
    // Sends WebDriver input sources with their actions and waits for them.
    virtual bool perform_actions(const json& sources) = 0;
    virtual bool navigate(const std::string& url) = 0;
    // The page as the browser shows it, as a base64 PNG.
    virtual std::optional<std::string> screenshot() = 0;

  private:
    bool press_key(const keystroke& press);

    temporary_folder folder_;
    std::string url_;
    bool ready_ = false;
};

// A desktop as a blind player has it: an X server with a window manager,
// a private D-Bus session and accessibility bus, the Orca screen reader
// speaking through speech-dispatcher and espeak-ng into PulseAudio's null
// sink (so that speech takes the time it takes), and the game's page in
// Chromium or Firefox. What Orca speaks is read from its debug log; keys go
// through the X server. Everything is torn down with the object.
#pragma once

#include "e2e/harness/expected_screen.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"
#include "e2e/harness/x_display.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr auto utterance_wait = std::chrono::seconds(60);

// The lines a screen reader should find on a screen: every row that shows
// anything, its bytes as Unicode, blanks at either end left out.
std::vector<std::string> readable_lines(const expected_screen& screen);

enum class desktop_browser { chromium, firefox };

class screen_reader_desktop {
  public:
    explicit screen_reader_desktop(desktop_browser browser);
    screen_reader_desktop(const screen_reader_desktop&) = delete;
    screen_reader_desktop& operator=(const screen_reader_desktop&) = delete;
    ~screen_reader_desktop();

    // Whether everything started; the reason when not.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Every utterance Orca has sent to speech so far, oldest first, as
    // spoken text: markup gone, one line per line of the message, each
    // without blanks at either end.
    std::vector<std::string> utterances();
    // Waits for an utterance from index from on that fulfils wanted; its
    // index, or nothing after timeout.
    std::optional<std::size_t> wait_for(const std::function<bool(const std::string&)>& wanted,
                                        std::size_t from,
                                        std::chrono::milliseconds timeout = utterance_wait);

    // Types text through the X server, a key at a time.
    bool type(std::string_view text);
    // Presses keys by xdotool's names ("Return", "BackSpace", "U25A0").
    bool press(const std::vector<std::string>& names);

  private:
    bool start_session();
    bool start_speech();
    bool start_orca();
    bool open_page(desktop_browser browser);
    environment_changes environment() const;

    temporary_folder home_;
    x_display display_;
    std::string bus_address_;
    int bus_pid_ = 0;
    child_process accessibility_bus_;
    child_process sound_;
    child_process orca_;
    child_process browser_;
    std::filesystem::path log_;
    std::string error_;
};

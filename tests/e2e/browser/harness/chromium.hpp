// Debian's Chromium, headless, with a profile of its own in a temporary
// folder; the DevTools endpoint it chose is read from that profile. Torn
// down with the object.
#pragma once

#include "e2e/browser/harness/devtools.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"

#include <filesystem>
#include <string>
#include <vector>

class chromium {
  public:
    explicit chromium(const std::vector<std::string>& extra_flags = {});
    chromium(const chromium&) = delete;
    chromium& operator=(const chromium&) = delete;
    ~chromium() { process_.stop(std::chrono::milliseconds(500)); }

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    devtools& protocol() { return protocol_; }
    int pid() const { return process_.pid(); }

  private:
    temporary_folder profile_;
    child_process process_;
    devtools protocol_;
    std::string error_;
};

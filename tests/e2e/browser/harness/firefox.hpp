// Debian's Firefox ESR, headless, with a profile of its own in a temporary
// folder, driven over WebDriver BiDi: the DevTools client speaks it too,
// since its commands, replies and events have the same shape. The BiDi
// endpoint is read from the profile. Torn down with the object.
#pragma once

#include "e2e/browser/harness/devtools.hpp"
#include "e2e/browser/harness/webdriver_session.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/temporary_folder.hpp"

#include <string>

class firefox_session : public webdriver_session {
  public:
    // The built page from a file, or the page at url.
    explicit firefox_session(const std::string& url = {});
    ~firefox_session() override { process_.stop(std::chrono::milliseconds(2000)); }

    // The page's console errors and uncaught exceptions so far, a line each.
    std::string page_errors();

  protected:
    std::optional<std::string> run_script(const std::string& body) override;
    bool perform_actions(const json& sources) override;
    bool navigate(const std::string& url) override;
    std::optional<std::string> screenshot() override;

  private:
    bool start();

    temporary_folder profile_;
    child_process process_;
    devtools protocol_;
    std::string context_;
};

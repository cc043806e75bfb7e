// Debian's WebKitGTK through its WebDriver (WebKitWebDriver, classic
// WebDriver over HTTP), which starts its MiniBrowser on an X server of the
// test's own. Torn down with the object.
#pragma once

#include "e2e/browser/harness/webdriver_session.hpp"
#include "e2e/harness/process.hpp"
#include "e2e/harness/x_display.hpp"

#include <string>

class webkit_session : public webdriver_session {
  public:
    webkit_session();
    ~webkit_session() override;

  protected:
    std::optional<std::string> run_script(const std::string& body) override;
    bool perform_actions(const json& sources) override;
    bool navigate(const std::string& url) override;
    std::optional<std::string> screenshot() override;

  private:
    bool start();
    // A command of the session: its answer's value, nothing on an error.
    std::optional<json> command(std::string_view method, const std::string& path,
                                const json& body = nullptr);

    x_display display_;
    child_process driver_;
    int port_ = 0;
    std::string session_;
};

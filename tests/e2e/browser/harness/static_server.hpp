// A web host on the loopback, of the test's own: serves one folder's files
// over HTTP, one request per connection, and lets browsers keep them for a
// while as many hosts do. Stopped, it refuses every connection, as a host
// that has gone offline.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

class static_server {
  public:
    explicit static_server(std::filesystem::path folder);
    static_server(const static_server&) = delete;
    static_server& operator=(const static_server&) = delete;
    ~static_server() { stop(); }

    bool ready() const { return listener_ >= 0; }
    // The folder's address, with its closing slash.
    std::string url() const;
    void stop();

  private:
    void serve();

    std::filesystem::path folder_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

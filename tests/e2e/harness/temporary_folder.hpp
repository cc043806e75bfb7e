// A fresh empty folder under the system's temporary folder, removed with
// everything in it.
#pragma once

#include <filesystem>
#include <string_view>

class temporary_folder {
  public:
    // Named name-XXXXXX; made with mode 0700. path() is empty when it could
    // not be made.
    explicit temporary_folder(std::string_view name = "raetsel");
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;
    ~temporary_folder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

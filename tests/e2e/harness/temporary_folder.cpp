/*
 * Makes the folder with mkdtemp, which fills in the six X's and creates it; the destructor removes
 * it and everything in it, ignoring any error.
 */
#include "e2e/harness/temporary_folder.hpp"

#include <cstdlib>
#include <string>

temporary_folder::temporary_folder(std::string_view name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

temporary_folder::~temporary_folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// The built programs, by absolute path (the tests run them in other
// directories).
#pragma once

#include <filesystem>
#include <string>

namespace convert_test {

inline std::filesystem::path Binary(const std::string& name) {
    return std::filesystem::path(TIMBRALE_BIN_DIR) / name;
}

} // namespace convert_test

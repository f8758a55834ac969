// Temporary directories and whole-file helpers for tests.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// A local time (year 1980, month 1 to 12, ...) as the host keeps it, seconds
// since the epoch.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

// The lines of a text, each ended by LF (a last line without LF counts).
std::vector<std::string> SplitLines(const std::string& text);
// The lines of a DOS text, each ended by CR LF. What follows the last CR LF
// is no line; rest gets it (empty for a text that ends with a line end).
std::vector<std::string> SplitCrLfLines(const std::string& text, std::string* rest = nullptr);

// The text of a program's final screen (stdout of a headless run) cut into its
// 25 rows, as UTF-8.
std::string ScreenRow(const std::string& screen, int row);

} // namespace testsupport

/*
 * Gives tests a directory of their own and small helpers to read, write and split texts. TempDir
 * creates its directory in the constructor and deletes it in the destructor; the helpers are free
 * functions that keep no state. ReadBytes and WriteBytes work in binary mode, so line ends pass
 * unchanged to the splitters.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "timbrale-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a closing zero; path_
    // is then taken from that buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = name.data();
}

TempDir::~TempDir() {
    // Errors go into this variable because a destructor must not throw.
    std::error_code ignored;
    // Read-only entries made by a test must not stop the clean-up.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file. Session counts on
// this while the program has not yet created its log.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    // tm counts years from 1900 and months from 0, so January 1980 is stored as 80 and 0.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitCrLfLines(const std::string& text, std::string* rest) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "A\r\nB\nC" gives the line "A" and the rest "B\nC": a lone LF or CR does not split. After
    // the loop start stands just past the last CR LF.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (rest)
        *rest = text.substr(start);
    return lines;
}

std::string ScreenRow(const std::string& screen, int row) {
    std::istringstream in(screen);
    std::string line;
    // Rows count from 1; a row the text does not have gives an empty string, just like a blank
    // row.
    for (int r = 1; std::getline(in, line); ++r)
        if (r == row)
            return line;
    return {};
}

} // namespace testsupport

// Writes the manual files from their sources: each source is a UTF-8 text
// named as the manual file; each manual file is its text in code page 850
// with CR LF line ends. A line longer than 80 characters, a character code
// page 850 lacks, a control character or a line of blanks is refused with its
// file and line, and nothing more is written.
//
//     make_manual SOURCE_DIR OUTPUT_DIR
#include "manual/manual_files.h"
#include "platform/code_page.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::size_t lineWidth = 80;

bool Fail(const std::filesystem::path& file, std::size_t line, const std::string& what) {
    std::cerr << file.string() << ":" << line << ": " << what << "\n";
    return false;
}

bool Convert(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return Fail(source, 0, "cannot be read");
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    std::string out;
    std::size_t number = 0, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::optional<std::string> bytes = platform::Utf8ToCp850(line);
        if (!bytes)
            return Fail(source, number, "a character that code page 850 lacks");
        for (char c : *bytes)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return Fail(source, number, "a control character");
        if (bytes->size() > lineWidth)
            return Fail(source, number, "longer than 80 characters");
        if (!bytes->empty() && bytes->find_first_not_of(' ') == std::string::npos)
            return Fail(source, number, "blanks only (an empty line is empty)");
        out += *bytes;
        out += "\r\n";
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file)
        return Fail(target, 0, "cannot be written");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_manual SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path sourceDir = argv[1], outputDir = argv[2];
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);
    for (const tmbdoc::ManualFileEntry& entry : tmbdoc::ManualFileTable) {
        const std::string name(entry.fileName);
        if (!Convert(sourceDir / name, outputDir / name))
            return 1;
    }
    return 0;
}

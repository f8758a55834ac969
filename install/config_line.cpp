// Adding a line to CONFIG.SYS: the file is saved as it is, then written back
// line by line from the copy, each line ended by CR LF, with the new line
// last. Lines are read whole, whatever their length, so that no line of the
// file is cut or split.
#include "install/config_line.h"

#include "common/speech.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"

#include <cstdint>

namespace tmbinstall {

namespace {

constexpr std::uint8_t findConfigFile =
    platform::attrReadOnly | platform::attrHidden | platform::attrArchive;
constexpr std::uint32_t blockSize = 512;
constexpr char ctrlZ = '\x1A';
const std::string lineEnd = "\r\n";

// The whole contents of a file.
std::string ReadWholeFile(const std::string& path) {
    platform::FileHandle file;
    platform::Check(platform::OpenFile(path, platform::OpenMode::readOnly, file));
    std::string bytes;
    char block[blockSize];
    for (;;) {
        std::uint32_t got = 0;
        platform::Check(platform::ReadFile(file, block, blockSize, got));
        if (got == 0)
            break;
        bytes.append(block, got);
    }
    platform::Check(platform::CloseFile(file));
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    platform::FileHandle file;
    platform::Check(platform::CreateFile(path, file));
    for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        const std::size_t count = std::min<std::size_t>(blockSize, bytes.size() - at);
        platform::Check(
            platform::WriteFile(file, bytes.data() + at, static_cast<std::uint32_t>(count)));
    }
    platform::Check(platform::CloseFile(file));
}

// The text's lines, each ended by CR LF: CR or CR LF ends a line, a lone LF
// is part of its line, Ctrl-Z ends the text, a last line without CR counts.
std::string RewrittenLines(const std::string& text) {
    std::string lines;
    std::size_t at = 0;
    const std::size_t end = std::min(text.find(ctrlZ), text.size());
    while (at < end) {
        const std::size_t cr = std::min(text.find('\r', at), end);
        lines.append(text, at, cr - at);
        lines += lineEnd;
        at = cr + 1;
        if (at < end && text[at] == '\n')
            ++at;
    }
    return lines;
}

} // namespace

void AddConfigLine(const std::string& line, const std::string& dir, const std::string& fileName,
                   const std::string& extension) {
    const std::string base = dir + "\\" + fileName + ".";
    const std::string target = base + extension;
    const std::string backup = base + "svg";
    platform::SearchRec search;
    if (platform::FindFirst(target, findConfigFile, search) != platform::dosOk)
        return;
    SayWriteLn("Modifying the file <" + target + ">");
    std::uint8_t attributes = 0;
    platform::Check(platform::GetFileAttributes(target, attributes));
    platform::Check(platform::SetFileAttributes(target, platform::attrArchive));
    const std::string contents = ReadWholeFile(target);
    WriteWholeFile(backup, contents);
    WriteWholeFile(target, RewrittenLines(ReadWholeFile(backup)) + line + lineEnd);
    platform::Check(platform::SetFileAttributes(target, attributes));
}

} // namespace tmbinstall

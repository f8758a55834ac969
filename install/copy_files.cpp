// Copying files from the diskette: one file, every file of a pattern with a
// spoken line each, and files joined at the end of one target.
#include "install/copy_engine.h"

#include "common/speech.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"

#include <array>

namespace tmbinstall {

namespace {

constexpr std::uint32_t copyBlock = 512;
// Searches for files: ordinary files, read-only or not.
constexpr std::uint8_t fileSearchMask = platform::attrArchive;
// The length of " please wait!!!", blanked when the file is copied.
constexpr std::size_t waitNoticeLength = 15;

std::string PathIn(const std::string& dir, const std::string& name) {
    return dir + "\\" + name;
}

// Copies (or appends) every file of a pattern into target(name), which
// names the file each one goes to; each file leaves one spoken line.
template <typename TargetOf>
void CopyEach(const SpeechState& speech, const std::string& sourceDir, const std::string& pattern,
              bool append, TargetOf targetOf) {
    platform::SearchRec search;
    platform::DosError found =
        platform::FindFirst(PathIn(sourceDir, pattern), fileSearchMask, search);
    while (found == platform::dosOk) {
        const platform::DirEntry entry = search.entry;
        SayWrite(speech, std::string("Copying the file") + ": " + entry.name);
        const int column = platform::WhereX();
        const int row = platform::WhereY();
        SayWrite(speech, std::string(" ") + "please wait" + "!!!");
        const std::string target = targetOf(entry.name);
        CopyFile(PathIn(sourceDir, entry.name), target, append);
        platform::Check(platform::SetFileTime(target, entry.dosDateTime));
        platform::GotoXY(column, row);
        platform::Write(std::string(waitNoticeLength, ' '));
        platform::WriteLn();
        found = platform::FindNext(search);
    }
}

} // namespace

void CopyFile(const std::string& source, const std::string& target, bool append) {
    platform::FileHandle in, out;
    platform::Check(platform::OpenFile(source, platform::OpenMode::readOnly, in));
    if (append) {
        platform::Check(platform::OpenFile(target, platform::OpenMode::readWrite, out));
        std::uint32_t size = 0;
        platform::Check(platform::FileSize(out, size));
        platform::Check(platform::SeekFile(out, size));
    } else {
        platform::Check(platform::CreateFile(target, out));
    }
    std::array<std::uint8_t, copyBlock> buffer;
    std::uint32_t got = 0;
    do {
        platform::Check(platform::ReadFile(in, buffer.data(), copyBlock, got));
        platform::Check(platform::WriteFile(out, buffer.data(), got));
    } while (got != 0);
    platform::Check(platform::CloseFile(in));
    platform::Check(platform::CloseFile(out));
}

void CopyFiles(const SpeechState& speech, const std::string& sourceDir, const std::string& pattern,
               const std::string& targetDir) {
    CopyEach(speech, sourceDir, pattern, false,
             [&](const std::string& name) { return PathIn(targetDir, name); });
}

void AppendFiles(const SpeechState& speech, const std::string& sourceDir,
                 const std::string& pattern, const std::string& targetDir,
                 const std::string& targetName) {
    const std::string target = PathIn(targetDir, targetName);
    CopyEach(speech, sourceDir, pattern, true, [&](const std::string&) { return target; });
}

} // namespace tmbinstall

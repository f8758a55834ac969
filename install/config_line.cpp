// Adding a line to CONFIG.SYS: the file is saved as it is, then written back
// line by line from the copy, each line ended as the file's own lines end
// (CR LF, or LF for a file made on Linux), with the new line last. Lines are
// read whole, whatever their length, so that no line of the file is cut or
// split. Neither file is ever partial under its own name: each is written
// whole under a temporary name beside it, then put in place of the old one.
#include "install/config_line.h"

#include "common/speech.h"
#include "platform/dos_files.h"
#include "platform/dos_search.h"
#include "platform/text_file.h"

#include <cstdint>

namespace tmbinstall {

namespace {

constexpr std::uint8_t findConfigFile =
    platform::attrReadOnly | platform::attrHidden | platform::attrArchive;
constexpr std::uint32_t copyBlock = 64 * 1024;

// The names of one change: the file, its backup, and the temporary file
// each of them is written to first.
struct ConfigFiles {
    std::string dir;
    std::string target;
    std::string backup;
    std::string temporary;
    std::uint8_t attributes = 0; // the target's, as they were
};

// A failure after the change began: the target gets its attributes back
// (a read-only CONFIG.SYS stays read-only), the temporary file goes, and the
// run ends with the run time's report.
void CheckStep(const ConfigFiles& files, platform::DosError error) {
    if (error == platform::dosOk)
        return;
    (void)platform::SetFileAttributes(files.target, files.attributes);
    (void)platform::DeleteFile(files.temporary);
    platform::RunError(error);
}

void CheckStep(const ConfigFiles& files, platform::TextFile& out, platform::DosError error) {
    if (error != platform::dosOk)
        (void)platform::CloseTextFile(out);
    CheckStep(files, error);
}

void CheckStep(const ConfigFiles& files, platform::FileHandle& out, platform::DosError error) {
    if (error != platform::dosOk)
        (void)platform::CloseFile(out);
    CheckStep(files, error);
}

// A failure while copying: both files are closed first.
void CheckCopy(const ConfigFiles& files, platform::FileHandle& in, platform::FileHandle& out,
               platform::DosError error) {
    if (error != platform::dosOk)
        (void)platform::CloseFile(in);
    CheckStep(files, out, error);
}

// Puts the temporary file, written and closed, in place of the entry found
// for path (its name as the directory shows it, its attributes) in one step,
// flushed to the disk first: an old file that is read-only, hidden or system
// is made a plain one first (its attributes come back with the caller) and
// the temporary one takes its name, so that path stands for the old file or
// the new one at every moment. A replace that fails leaves the old file as
// it was.
void ReplaceEntry(const ConfigFiles& files, const std::string& path,
                  const platform::DirEntry& entry) {
    if ((entry.attributes & ~platform::attrArchive) != 0)
        CheckStep(files, platform::SetFileAttributes(path, platform::attrArchive));
    CheckStep(files, platform::ReplaceFile(files.temporary, files.dir + "\\" + entry.name));
}

// The same where path may name no file yet: then the temporary file is
// renamed to it. The rename is tried first, as it is what a path with no
// file gets (a rename never takes a name in use, and one refused changes
// nothing); where it is refused, the entry the search finds is replaced,
// and with none the rename's refusal ends the run.
void PutInPlace(const ConfigFiles& files, const std::string& path) {
    const platform::DosError renamed = platform::RenameFile(files.temporary, path);
    if (renamed == platform::dosOk)
        return;
    platform::SearchRec search;
    if (platform::FindFirst(path, findConfigFile, search) == platform::dosOk) {
        ReplaceEntry(files, path, search.entry);
        return;
    }
    platform::Check(renamed);
}

// The backup: the file's bytes as they are, whole, copied a block at a time
// (a block of the file's own size for a small one).
void SaveBackup(const ConfigFiles& files) {
    platform::FileHandle in;
    CheckStep(files, platform::OpenFile(files.target, platform::OpenMode::readOnly, in));
    platform::FileHandle out;
    const platform::DosError created = platform::CreateFile(files.temporary, out);
    if (created != platform::dosOk)
        (void)platform::CloseFile(in);
    CheckStep(files, created);
    std::uint32_t size = 0;
    platform::DosError sized = platform::FileSize(in, size);
    CheckCopy(files, in, out, sized);
    const std::uint32_t blockSize = size < copyBlock ? size + 1 : copyBlock;
    std::string block(blockSize, '\0');
    for (;;) {
        std::uint32_t got = 0;
        platform::DosError error = platform::ReadFile(in, block.data(), blockSize, got);
        if (error == platform::dosOk && got > 0)
            error = platform::WriteFile(out, block.data(), got);
        CheckCopy(files, in, out, error);
        if (got == 0)
            break;
    }
    CheckStep(files, out, platform::CloseFile(in));
    CheckStep(files, platform::CloseFile(out));
    PutInPlace(files, files.backup);
}

// The file again: the backup's lines, each with the backup's line end, and
// line last; put in place of the file as it was found.
void WriteBack(const ConfigFiles& files, const platform::DirEntry& found, const std::string& line) {
    platform::TextFile in;
    CheckStep(files, platform::OpenTextRead(files.backup, in, platform::wholeTextLines));
    platform::TextFile out;
    const platform::DosError created = platform::CreateTextWrite(files.temporary, out);
    if (created != platform::dosOk)
        (void)platform::CloseTextFile(in);
    CheckStep(files, created);
    for (;;) {
        std::string_view text;
        bool got = false;
        platform::DosError error = platform::ReadTextLine(in, text, got);
        if (error == platform::dosOk && got)
            error = platform::WriteText(out, text);
        if (error == platform::dosOk && got)
            error = platform::WriteText(out, platform::TextLineEnd(in));
        if (error != platform::dosOk)
            (void)platform::CloseTextFile(in);
        CheckStep(files, out, error);
        if (!got)
            break;
    }
    const std::string lineEnd(platform::TextLineEnd(in));
    CheckStep(files, out, platform::CloseTextFile(in));
    CheckStep(files, out, platform::WriteText(out, line));
    CheckStep(files, out, platform::WriteText(out, lineEnd));
    CheckStep(files, platform::CloseTextFile(out));
    ReplaceEntry(files, files.target, found);
}

} // namespace

void AddConfigLine(const SpeechState& speech, const std::string& line, const std::string& dir,
                   const std::string& fileName, const std::string& extension) {
    const std::string base = dir + "\\" + fileName + ".";
    ConfigFiles files;
    files.dir = dir;
    files.target = base + extension;
    files.backup = base + "svg";
    files.temporary = base + "$$$";
    platform::SearchRec search;
    if (platform::FindFirst(files.target, findConfigFile, search) != platform::dosOk)
        return;
    SayWriteLn(speech, "Modifying the file <" + files.target + ">");
    // The search gives the file's attributes, and its name for the replace:
    // nothing but this run changes it meanwhile.
    files.attributes = search.entry.attributes;
    SaveBackup(files);
    WriteBack(files, search.entry, line);
    CheckStep(files, platform::SetFileAttributes(files.target, files.attributes));
}

} // namespace tmbinstall

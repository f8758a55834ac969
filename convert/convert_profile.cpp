// ConvertProfile: rename the old profile, stream it into a new one.
//
// The new profile is written under a temporary name in the same directory
// and renamed to NAME.PFL only when it is complete, so that the screen reader
// never finds a half-written profile. After any failure the old profile is in
// NAME.150, whole; the temporary file is removed.
#include "convert/convert_profile.h"

#include "common/speech.h"
#include "convert/conversion_stream.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tmbcnv20 {

namespace {

constexpr std::uint32_t readBlock = 128;

struct ConversionFiles {
    std::string oldPath;  // NAME.150
    std::string tempPath; // NAME.$$$
    std::string newPath;  // NAME.PFL
    platform::FileHandle oldFile;
    platform::FileHandle tempFile;
};

// Closes a file that is open; the handle is closed afterwards whatever the
// answer.
platform::DosError Close(platform::FileHandle& file) {
    platform::DosError code = platform::dosOk;
    if (file.slot >= 0)
        code = platform::CloseFile(file);
    return code;
}

// Closes what is open and removes the unfinished new profile.
void DropTempFile(ConversionFiles& files) {
    (void)Close(files.oldFile);
    (void)Close(files.tempFile);
    (void)platform::DeleteFile(files.tempPath);
}

// An input or output error after the rename: nothing of the new profile is
// left, the old one stays as NAME.150, and the program ends with the error.
[[noreturn]] void Fail(ConversionFiles& files, platform::DosError code) {
    DropTempFile(files);
    platform::RunError(code);
}

void CheckStep(ConversionFiles& files, platform::DosError code) {
    if (code != platform::dosOk)
        Fail(files, code);
}

void WriteOut(ConversionFiles& files, std::vector<std::uint8_t>& bytes) {
    if (!bytes.empty())
        CheckStep(files, platform::WriteFile(files.tempFile, bytes.data(),
                                             static_cast<std::uint32_t>(bytes.size())));
    bytes.clear();
}

// The single pass: every byte of the old file in order, the new bytes written
// as they come. False when the old file did not hold exactly a 1.50 profile.
bool StreamConversion(ConversionFiles& files) {
    ConversionStream stream;
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, readBlock> block{};
    for (;;) {
        std::uint32_t got = 0;
        CheckStep(files, platform::ReadFile(files.oldFile, block.data(), readBlock, got));
        if (got == 0)
            break;
        for (std::uint32_t i = 0; i < got; ++i)
            ConvertNextByte(stream, block[i], out);
        if (stream.offset > profile::profileSizeV150)
            break; // the old file has grown: it is no 1.50 profile any more
        WriteOut(files, out);
    }
    if (!ConversionComplete(stream))
        return false;
    FinishConversion(stream, out);
    WriteOut(files, out);
    return true;
}

void ReportProblem(const SpeechState& speech) {
    SayWriteLn(speech, "Problem with this file.");
    platform::WriteLn();
}

} // namespace

bool ConvertProfile(const SpeechState& speech, const std::string& directory,
                    const std::string& name) {
    ConversionFiles files;
    files.oldPath = directory + name + ".150";
    files.tempPath = directory + name + ".$$$";
    files.newPath = directory + name + ".PFL";

    SayWriteLn(speech, "Renaming the file <" + name + ".PFL> in <" + name + ".150>.");
    if (platform::RenameFile(files.newPath, files.oldPath) != platform::dosOk) {
        ReportProblem(speech);
        return false;
    }

    SayWrite(speech, "Conversion of the file <" + name + ".PFL> ... ");
    platform::Check(platform::OpenFile(files.oldPath, platform::OpenMode::readOnly, files.oldFile));
    const platform::DosError created = platform::CreateFile(files.tempPath, files.tempFile);
    if (created != platform::dosOk) {
        (void)Close(files.oldFile);
        platform::RunError(created);
    }

    if (!StreamConversion(files)) {
        // The file changed since the search found it: give it back its name.
        DropTempFile(files);
        platform::Check(platform::RenameFile(files.oldPath, files.newPath));
        ReportProblem(speech);
        return false;
    }

    CheckStep(files, Close(files.oldFile));
    CheckStep(files, Close(files.tempFile));
    CheckStep(files, platform::RenameFile(files.tempPath, files.newPath));

    SayWriteLn(speech, "over.");
    platform::WriteLn();
    return true;
}

} // namespace tmbcnv20

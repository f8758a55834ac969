// Reading a profile file into its record.
#include "profile/profile_record.h"

#include "platform/dos_files.h"

// Reads at most profileSize bytes of a profile into a freshly reset record. A shorter file is no
// error: the bytes it lacks keep their reset values.
platform::DosError LoadProfile(const std::string& name, ProfileRecord& record) {
    record = ProfileRecord{};
    platform::FileHandle file;
    platform::DosError error =
        platform::OpenFile(name + ".PFL", platform::OpenMode::readOnly, file);
    if (error != platform::dosOk)
        return error;
    std::uint32_t filled = 0;
    while (filled < profileSize) {
        std::uint32_t got = 0;
        error = platform::ReadFile(file, record.bytes.data() + filled, profileSize - filled, got);
        if (error != platform::dosOk || got == 0)
            break;
        filled += got;
    }
    const platform::DosError closeError = platform::CloseFile(file);
    // The file is closed even after a failed read, whose error then takes precedence.
    return error != platform::dosOk ? error : closeError;
}

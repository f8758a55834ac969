// The small file-system tests of the installer's actions.
#include "install/copy_engine.h"

#include "platform/dos_files.h"
#include "platform/dos_search.h"

namespace tmbinstall {

bool FileReadable(const std::string& path) {
    platform::FileHandle file;
    if (platform::OpenFile(path, platform::OpenMode::readOnly, file) != platform::dosOk)
        return false;
    (void)platform::CloseFile(file); // only read: nothing of it can be lost
    return true;
}

bool DirectoryExists(const std::string& path) {
    platform::SearchRec search;
    return platform::FindFirst(path, platform::attrDirectory, search) == platform::dosOk;
}

bool MakeDirectory(const std::string& path) {
    const platform::DosError result = platform::MakeDirectory(path);
    return result == platform::dosOk || result == platform::dosAccessDenied;
}

} // namespace tmbinstall

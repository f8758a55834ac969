/*
 * Gives fuzz targets a scratch directory with fixed process settings, a memory drive for one run,
 * whole-file access to the host and the abort for a failed property. The first call of
 * ScratchDirectory does the whole set-up and registers the removal for exit. MemoryDriveRun makes
 * that call before it maps its drive or touches the console, so both find the settings in place.
 */
#include "fuzz/support/fuzz_support.h"

#include "platform/console.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzzsupport {

namespace {

// MakeScratch first uses this string before it registers RemoveScratch. Exit undoes the two in
// reverse order, so the string is still alive when the handler reads it.
std::string& ScratchPath() {
    static std::string path;
    return path;
}

void RemoveScratch() {
    if (ScratchPath().empty())
        return;
    std::error_code ignored;
    // Steps out first, since the current directory may lie inside the tree to be removed. Errors
    // go to a code because an exception leaving an exit handler would end the process through
    // terminate.
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(ScratchPath(), ignored);
}

std::string MakeScratch() {
    // A memory file system where the host has one: what is still laid on the
    // host (an extended attribute, a label file) costs no disk.
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as not set.
    std::string base = tmp && *tmp ? tmp : "";
    if (base.empty())
        base = ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/timbrale-fuzz-XXXXXX";
    // mkdtemp writes the chosen letters over the X's in the string's own buffer, so from here
    // pattern is the real path.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    ScratchPath() = pattern;
    std::atexit(RemoveScratch);

    ::unsetenv("TIMBRALE_DRIVES");
    ::unsetenv("TIMBRALE_CONSOLE_LOG");
    ::unsetenv("TIMBRALE_HEAP");
    ::setenv("TIMBRALE_RUNTIME_DIR", (pattern + "/run").c_str(), 1);
    int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, 0);
        ::close(null);
    }
    return pattern;
}

} // namespace

const std::string& ScratchDirectory() {
    static const std::string path = MakeScratch();
    return path;
}

MemoryDriveRun::MemoryDriveRun(char letter) {
    ScratchDirectory();
    drive_ = platform::host::MapMemoryDrive(letter);
    // What the run writes starts on the top row: no run pays for scrolling
    // the screen that the runs before it filled.
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::GotoXY(1, 1);
    if (!drive_) {
        std::fprintf(stderr, "no drive letter %c\n", letter);
        std::abort();
    }
}

MemoryDriveRun::~MemoryDriveRun() {
    // Takes no letter: the end of one object puts back the letters of any other still alive.
    platform::host::UnmapMemoryDrives();
}

std::string MemoryDriveRun::Read(const std::string& path) const {
    // An empty result does not tell a missing file from an empty one; Holds does, at the cost of
    // reading the file.
    std::string bytes;
    drive_->ReadFile(path, bytes);
    return bytes;
}

bool MemoryDriveRun::Holds(const std::string& path) const {
    std::string bytes;
    return drive_->ReadFile(path, bytes);
}

void WriteHostFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that could not be opened stays failed through the write, so this check catches that
    // case too.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

void WriteHostFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    WriteHostFile(path,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PropertyFailed(const char* what, const std::string& detail) {
    std::fprintf(stderr, "\nPROPERTY FAILED: %s\n", what);
    if (!detail.empty())
        std::fprintf(stderr, "  %s\n", detail.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzsupport

/*
 * Redirects at the level of descriptors: the constructor keeps a duplicate of standard error and
 * puts the file in its place, and the destructor puts the duplicate back.
 */
#include "tests/speechdrv/captured_errors.h"

#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

namespace speechtest {

CapturedErrors::CapturedErrors(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

CapturedErrors::~CapturedErrors() {
    // Still -1 when the file could not be opened.
    if (saved_ < 0)
        return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

std::vector<std::string> ErrorLines(const std::filesystem::path& file) {
    return testsupport::SplitLines(testsupport::ReadBytes(file));
}

} // namespace speechtest

// The standard error of the programs a test starts, in a file: while one of
// these lives, the test's own standard error (which the children inherit)
// is that file; the test reads the stand-in's notices from it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace speechtest {

class CapturedErrors {
  public:
    // Children started from now on write their errors into file.
    explicit CapturedErrors(const std::filesystem::path& file);
    // The test's own standard error again (children keep the file).
    ~CapturedErrors();
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

  private:
    int saved_ = -1;
};

// The lines written to the file so far.
std::vector<std::string> ErrorLines(const std::filesystem::path& file);

} // namespace speechtest

// Shared pieces of the installer's tests in this process: a temporary hard
// disk mapped as drive C: (and the current directory), the console as at
// start, and a speech driver in this process that keeps what it is given.
#pragma once

#include "install/installer_state.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace installtest {

// A temporary directory that is drive C: while the object lives, beside
// three diskettes of which the one in drive A: is a link; speech goes to an
// in-process driver whose texts are kept in spoken. The installer's state is
// that of its start, the source drive A:.
class InstallFixture {
  public:
    InstallFixture();
    ~InstallFixture();
    InstallFixture(const InstallFixture&) = delete;
    InstallFixture& operator=(const InstallFixture&) = delete;

    const std::filesystem::path& disk() const { return hardDisk_; }
    std::filesystem::path Diskette(int n) const;
    // Writes a file of a diskette (a path below its root, "pilote/X.COM").
    void Put(int diskette, const std::string& path, const std::string& bytes = "x");
    // Puts diskette n in drive A:.
    void Insert(int n);
    // Pushes keys (character, or 0 and a scan code) for the next key reads.
    static void PushKeys(const std::string& keys);
    // Row of the screen, trailing blanks removed (code page 850 bytes).
    static std::string ScreenRowBytes(int row);

    tmbinstall::InstallerState state;
    std::vector<std::string> spoken;
    // Called with every text spoken, after it is kept.
    std::function<void(const std::string&)> onSpoken;

  private:
    testsupport::TempDir dir_;
    std::filesystem::path hardDisk_;
    std::filesystem::path previous_;
};

// The console log of this test process: the bells, keys and screens of every
// test so far.
std::string ConsoleLog();
// The bells the log holds.
int Bells();

// The host file of a DOS name in a directory (case-insensitive); empty when
// there is none.
std::filesystem::path FindFile(const std::filesystem::path& directory, const std::string& name);

} // namespace installtest

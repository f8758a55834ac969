// Small product diskettes and a hard disk of a test, as host directories:
// drive A: holds the three diskettes (the first in the drive at start, F12
// puts the next one in), C: is the hard disk. The installer runs from the
// root of A:, headless, with its console log.
#pragma once

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace installtest {

class ProductDisks {
  public:
    // Diskettes 1 to 3, each with its label; the first is in the drive.
    ProductDisks();
    ProductDisks(const ProductDisks&) = delete;
    ProductDisks& operator=(const ProductDisks&) = delete;

    std::filesystem::path Disk(int n) const;
    const std::filesystem::path& HardDisk() const { return hardDisk_; }
    // Writes a file of a diskette (a path below its root, "pilote/X.COM").
    void Put(int disk, const std::string& path, const std::string& bytes = "x");
    // The installed main program: the product directory on the hard disk.
    void MainProgramInstalled();

    // The settings of a run: the drives, the console log, and more.
    std::map<std::string, std::string> Env(std::map<std::string, std::string> more = {}) const;
    testsupport::RunResult Run(const std::vector<std::string>& args, const std::string& keys,
                               std::map<std::string, std::string> more = {}) const;
    // The console log of the last run.
    std::string Log() const;
    std::filesystem::path LogPath() const { return dir_ / "console.log"; }
    // Where the installer is started: the root of the first diskette.
    std::filesystem::path Drive() const { return Disk(1); }

  private:
    testsupport::TempDir dir_;
    std::filesystem::path hardDisk_;
};

// Key bytes as the headless console reads them.
std::string Extended(std::uint8_t scan);
std::string FunctionKey(int n);
inline const std::string returnKey = "\r";
// F12: the next diskette in the drive.
inline const std::string nextDiskette = std::string(1, '\0') + '\x86';

// The host names of the files of a directory, sorted; none when it is missing.
std::vector<std::string> FileNames(const std::filesystem::path& dir);

// The batch files of a driver installation with the initial directories.
std::string DriverBatch(const std::string& driver, char option);
extern const std::string offBatch;    // TMBOFF.bat
extern const std::string manualBatch; // TMBDOC.bat

// The screens of a console log, each as its 25 rows.
std::vector<std::vector<std::string>> Screens(const std::string& log);
// The lines of the log that are not screen rows ("key 0D", "bell", "sound 440"...).
std::vector<std::string> Events(const std::string& log);

} // namespace installtest

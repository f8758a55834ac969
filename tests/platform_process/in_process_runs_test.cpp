// The installer's menus run several times in this process, on drives in
// memory: each run's end (the end of its keys, EXIT) ends the run only, and
// a run after others sees the same screen and leaves the same files as a
// run in a fresh process.
#include "common/speech.h"
#include "install/installer_state.h"
#include "install/main_flow.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/host/console/console_backend.h"
#include "platform/host/files/memory_drive.h"
#include "platform/host/process/run_end.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/program.h"
#include "platform/speech_protocol.h"
#include "platform/write_all.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::host::MemoryDrive;

// What a run shows and leaves.
struct RunSeen {
    // True when RunInThisProcess returned a RunEnd. It stays false when the body simply returned,
    // and then exitCode and report keep their defaults.
    bool ended = false;
    int exitCode = 0;
    std::string report;
    std::string screen;
    std::string files; // every entry of C: with its bytes
};

bool operator==(const RunSeen& a, const RunSeen& b) {
    return a.ended == b.ended && a.exitCode == b.exitCode && a.report == b.report &&
           a.screen == b.screen && a.files == b.files;
}

// Appends the entries below the directory, depth first, with "" for the root. An entry that
// ReadFile can't read is taken for a directory: it gets a slash in place of its bytes and is then
// listed itself.
void ListFiles(const MemoryDrive& drive, const std::string& directory, std::string& list) {
    for (const std::string& name : drive.Names(directory)) {
        const std::string path = directory.empty() ? name : directory + "/" + name;
        time_t modified = 0;
        mode_t mode = 0;
        std::uint8_t attributes = 0;
        drive.Entry(path, modified, mode, attributes);
        list += path + " " + std::to_string(attributes); // the time is the clock's
        std::string bytes;
        if (drive.ReadFile(path, bytes)) {
            list += " " + bytes + "\n";
        } else {
            list += "/\n";
            ListFiles(drive, path, list);
        }
    }
}

// The product's first diskette in A:, a speech driver that takes every text.
void LayAndRun(std::string& files) {
    const auto a = platform::host::MapMemoryDrive('A');
    for (const char* path : {"INSTALL.EXE", "program/TIMBRALE.EXE", "program/TMBDOC.EXE",
                             "annexe/STANDARD.PFL", "document/TIMBRALE.TXT", "util/TMBTEXTE.EXE"})
        a->MakeFile(path, std::string("model of ") + path + "\r\n", 1000000000);
    a->SetLabel("TIMBRALE #1");
    const auto c = platform::host::MapMemoryDrive('C');
    // The handler must be in place before FindSpeechDriver is called below. It answers the
    // presence call, AX = 1617h, with 16FFh and leaves the registers alone on other calls, which
    // is how each text is taken.
    platform::InstallTestHandler(platform::firstUserVector, speechDriver::signature,
                                 [](platform::Registers& registers) {
                                     if (registers.ax == 0x1617)
                                         registers.ax = 0x16FF;
                                 });
    // The listing is made in a destructor so that it also happens when the end of the run unwinds
    // this function. It is declared after c, so the drive is still held at that moment.
    struct Listing { // C:'s files, whichever way the run ends
        const MemoryDrive& drive;
        std::string& files;
        ~Listing() { ListFiles(drive, "", files); }
    } listing{*c, files};
    tmbinstall::InstallerState state;
    state.speech = FindSpeechDriver();
    state.sourceDrive = 'A';
    tmbinstall::RunInteractive(state);
}

class InProcessRuns : public ::testing::Test {
  protected:
    // GiveKeys replaces descriptor 0 for each run, so the original is kept in a duplicate until
    // TearDown.
    void SetUp() override { savedInput_ = ::dup(0); }
    void TearDown() override {
        ::dup2(savedInput_, 0);
        ::close(savedInput_);
    }

    // Standard input holds the keys, then ends.
    static void GiveKeys(const std::string& keys) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // All keys go into the pipe before anything reads them, so they must fit in its buffer;
        // the strings used here are a few bytes long. Closing the writing end then makes the
        // reader see end of file after the last key.
        ASSERT_TRUE(platform::WriteAll(ends[1], keys));
        ::close(ends[1]);
        ::dup2(ends[0], 0);
        ::close(ends[0]);
    }

    // One run, the final screen it writes going nowhere.
    static std::optional<platform::host::RunEnd> RunQuietly(const std::function<void()>& body) {
        // Descriptor 1 itself is redirected, which catches output written past the C++ streams
        // too. The duplicate restores it once the run is over.
        const int output = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
        // The end of the run comes back as a value, so the lines that restore the output are
        // reached however the body ended.
        std::optional<platform::host::RunEnd> end = platform::host::RunInThisProcess(body);
        ::dup2(output, 1);
        ::close(output);
        return end;
    }

    static RunSeen Run(const std::string& keys) {
        GiveKeys(keys);
        RunSeen seen;
        std::optional<platform::host::RunEnd> end = RunQuietly([&] {
            // The text has to be taken while the body is being left: after RunInThisProcess has
            // returned, the screen has been reset. The destructor does this on a normal return and
            // on unwinding alike.
            struct Screen { // the screen as the run leaves it
                std::string& text;
                ~Screen() { text = platform::host::ScreenText(platform::host::Screen()); }
            } screen{seen.screen};
            LayAndRun(seen.files);
        });
        if (end) {
            seen.ended = true;
            seen.exitCode = end->exitCode;
            seen.report = end->report;
        }
        return seen;
    }

  private:
    int savedInput_ = -1;
};

// The length is given because the strings begin with a zero byte, at which a plain literal would
// stop. An extended key is a zero followed by its scan code: 'P' is 50h, arrow down, and 'O' is
// 4Fh, End.
const std::string down = std::string("\0P", 2), end = std::string("\0O", 2);
// These use down and end, which are defined above them and therefore initialised first.
// mainProgram, for example, is arrow down, four times Enter, End, Enter.
const std::string noKeys, exitKeys = end + "\r", mainProgram = down + "\r\r\r\r" + end + "\r",
                          customise = "\r\b\b\babc\r\r\r\x1b" + end + "\r";

TEST_F(InProcessRuns, EachRunEndsAloneAndAsInAFreshProcess) {
    // The first run of this test, with no run of the fixture's before it here; it is compared with
    // a later one at the end.
    const RunSeen ranOut = Run(noKeys);
    EXPECT_TRUE(ranOut.ended);
    EXPECT_EQ(ranOut.exitCode, platform::rtDiskReadError);
    EXPECT_NE(ranOut.report.find("no more keys on standard input"), std::string::npos);

    const RunSeen installed = Run(mainProgram);
    EXPECT_NE(installed.files.find("TIMBRALE.EXE"), std::string::npos) << installed.files;

    // Each run again, after every other: the same screen, end and files.
    const std::vector<std::string> runs = {noKeys, exitKeys, mainProgram, customise};
    // Two rounds over the same list. In the second, run 0 follows the customising run instead of
    // the installation, so anything left over from its predecessor would change what it shows.
    std::vector<RunSeen> first;
    for (const std::string& keys : runs)
        first.push_back(Run(keys));
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(Run(runs[i]) == first[i]) << "run " << i << "\n" << first[i].screen;
    // Ties the rounds to the two runs made before them, so that a change which set in early and
    // then stayed the same is noticed too.
    EXPECT_TRUE(first[0] == ranOut);
    EXPECT_TRUE(first[2] == installed);
}

TEST_F(InProcessRuns, ResetPutsBackWhatARunLeaves) {
    // An empty standard input, so that KeyPressed below can't be answered by keys from there.
    GiveKeys("");
    // Measured before the body counts 4096 bytes as used, to have a figure to compare with
    // afterwards.
    const std::uint32_t freshHeap = platform::FreeHeap();
    // The body leaves something behind in every area checked below: a drive, a window, the cursor,
    // text, a waiting key, counted heap, a vector and an open file.
    const auto end = RunQuietly([] {
        const auto c = platform::host::MapMemoryDrive('C');
        platform::SetWindow(10, 5, 40, 20);
        platform::GotoXY(3, 3);
        platform::Write("left on the screen");
        EXPECT_TRUE(platform::PushKeystroke(0x1C, '\r'));
        EXPECT_TRUE(platform::HeapCount(4096));
        platform::InstallTestHandler(0x65, 0x1234, [](platform::Registers&) {});
        platform::FileHandle file;
        ASSERT_EQ(platform::CreateFile("C:\\OPEN.TXT", file), platform::dosOk);
        ASSERT_EQ(platform::WriteFile(file, "held", 4), platform::dosOk);
        (void)file.Release(); // left open when the run ends
        // Halt ends the body here, so a RunEnd with this code is expected. Its report is empty,
        // unlike that of a run which ran out of keys.
        platform::Halt(7);
    });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitCode, 7);
    EXPECT_EQ(end->report, "");

    EXPECT_EQ(platform::host::MemoryDriveOf('C'), nullptr);
    EXPECT_EQ(platform::FreeHeap(), freshHeap);
    const platform::TextWindow window = platform::CurrentWindow();
    // Window and cursor coordinates count from 1, so the full screen runs from 1, 1 to
    // screenColumns, screenRows.
    EXPECT_EQ(window.left, 1);
    EXPECT_EQ(window.top, 1);
    EXPECT_EQ(window.right, platform::screenColumns);
    EXPECT_EQ(window.bottom, platform::screenRows);
    EXPECT_EQ(platform::WhereX(), 1);
    EXPECT_EQ(platform::WhereY(), 1);
    EXPECT_EQ(platform::host::ScreenText(platform::host::Screen()).find("left"), std::string::npos);
    EXPECT_FALSE(platform::KeyPressed());
    const platform::FarPointer vector = platform::GetInterruptVector(0x65);
    // A handler's signature stands at offset 2 of its segment. Zero there means that the 1234h
    // installed by the body is no longer reached through this vector.
    EXPECT_EQ(platform::PeekWord({vector.segment, 2}), 0);
    // Every handle free again: DOS gives a program fifteen.
    const auto files = RunQuietly([] {
        platform::host::MapMemoryDrive('C');
        // If the handle of OPEN.TXT were still taken, only fourteen would be free and the last
        // CreateFile, i = 14, would fail.
        std::vector<platform::FileHandle> open(15);
        for (std::size_t i = 0; i < open.size(); ++i)
            EXPECT_EQ(platform::CreateFile("C:\\F" + std::to_string(i), open[i]), platform::dosOk)
                << i;
    });
    // The body returned without Halt or an error, which yields no RunEnd.
    EXPECT_FALSE(files);
}

} // namespace

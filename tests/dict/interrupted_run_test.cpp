// A converter run cut short while it writes the dictionary, by each signal a
// user or the system sends: the dictionary of the run before stays whole
// under its name, and the next run puts the new one in its place.
#include "tests/dict/converter_run.h"
#include "tests/dict/dict_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int entryCount = 60000;

std::string Key(int k) {
    return "mot" + std::to_string(100000 + k);
}

std::string Value(int k) {
    return std::string(180, static_cast<char>('a' + k % 26));
}

// The keys in a scrambled order; all distinct, so the order of the result is
// the order of the keys.
std::string Source() {
    std::string text;
    for (int k = 0; k < entryCount; ++k) {
        const int n = static_cast<int>((static_cast<long long>(k) * 7919) % entryCount);
        text += Key(n) + "=" + Value(n) + "\r\n";
    }
    return text;
}

const std::string oldDictionary("ancien\0dictionnaire\xFF\r", 21);

std::string Dictionary() {
    std::string bytes;
    for (int k = 0; k < entryCount; ++k)
        bytes += Key(k) + '\0' + Value(k) + '\xFF';
    return bytes + '\r';
}

// True once a dictionary is being written: under its build name, or (as a
// converter that wrote in place would) under its own name.
bool BeingWritten(const fs::path& drive) {
    std::error_code error;
    const fs::path building = dicttest::FindFile(drive, "FR------.$$$");
    if (!building.empty() && fs::file_size(building, error) > 0 && !error)
        return true;
    const auto size = fs::file_size(drive / "FR------.DTN", error);
    return !error && size != oldDictionary.size();
}

// Starts the converter and sends it the signal as soon as the dictionary is
// being written; -1 when the run ended before.
int RunAndInterrupt(const fs::path& drive, int signal) {
    testsupport::TempDir runtime;
    testsupport::ChildOptions options;
    options.workDir = drive;
    options.env = {{"TIMBRALE_DRIVES", "C=" + drive.string()},
                   {"TIMBRALE_RUNTIME_DIR", runtime.path().string()}};
    options.io = testsupport::ChildOptions::Io::quiet;
    options.dieWithTest = true;
    const testsupport::Child child =
        testsupport::StartChild({testsupport::Program("tmbdicnv").string(), "fr"}, options);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        if (BeingWritten(drive))
            break;
        if (testsupport::ChildEnded(child.pid))
            return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child.pid, SIGKILL);
            testsupport::WaitForChild(child.pid);
            return -1;
        }
        std::this_thread::sleep_for(200us);
    }
    ::kill(child.pid, signal);
    const int exitCode = testsupport::WaitForChild(child.pid);
    return exitCode == 0 ? -1 : exitCode;
}

TEST(InterruptedRun, TheOldDictionaryStaysWholeAndTheNextRunReplacesIt) {
    const std::string source = Source();
    const std::string newDictionary = Dictionary();
    for (int signal : {SIGKILL, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testsupport::TempDir drive;
        testsupport::WriteBytes(drive / "FR.DIC", source);
        testsupport::WriteBytes(drive / "FR------.DTN", oldDictionary);

        // A run that ends before the signal reaches it is tried again.
        int exitCode = -1;
        for (int attempt = 0; attempt < 5 && exitCode == -1; ++attempt)
            exitCode = RunAndInterrupt(drive.path(), signal);
        ASSERT_NE(exitCode, -1) << "every run ended before the signal reached it";
        EXPECT_NE(exitCode, 0);
        // Cut short while the dictionary was written, or in the instant of
        // its rename: one dictionary or the other, whole.
        const std::string left = testsupport::ReadBytes(drive / "FR------.DTN");
        EXPECT_TRUE(left == oldDictionary || left == newDictionary) << left.size() << " bytes";
        if (!dicttest::FindFile(drive.path(), "FR------.$$$").empty()) {
            EXPECT_EQ(left, oldDictionary);
        }

        const auto run = dicttest::RunConverter(drive.path(), {"fr"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(dicttest::FileNames(drive.path()),
                  (std::vector<std::string>{"FR------.DTN", "FR.DIC"}));
        EXPECT_TRUE(testsupport::ReadBytes(drive / "FR------.DTN") == newDictionary);
    }
}

} // namespace

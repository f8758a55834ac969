// The screen reader of the console, through real programs headless with the
// setting on and the speech driver stand-in: typed keys spoken back in the
// installer's field, in DOS line input and in tmbtexte's page entry, in order
// with the programs' own speech; the review keys; the diskette key naming the
// diskette. Headless without the setting, nothing of it is heard.
#include "tests/support/console_log.h"
#include "tests/support/session.h"
#include "tests/support/speech_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::SpeechDriver;

const std::string cut = SpeechDriver::cutOffMark;
const std::string enter = "\r", backspace = "\b", escape = "\x1B";

std::string Extended(std::uint8_t scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}
const std::string f11 = Extended(0x85), shiftF11 = Extended(0x87), ctrlF11 = Extended(0x89),
                  f12 = Extended(0x86), del = Extended(0x53), left = Extended(0x4B),
                  home = Extended(0x47), end = Extended(0x4F);

std::map<std::string, std::string> With(std::map<std::string, std::string> env,
                                        const std::string& reader) {
    if (!reader.empty())
        env["TIMBRALE_SCREEN_READER"] = reader;
    return env;
}

// The calls from the first one that is first (a text call "1A 00 ..." or a
// character "00 00 x") on.
std::vector<std::string> From(const std::vector<std::string>& calls, const std::string& first) {
    const auto at = std::find(calls.begin(), calls.end(), first);
    return {at, calls.end()};
}

std::vector<std::string> Notes(const std::vector<testsupport::ConsoleStep>& steps) {
    std::vector<std::string> notes;
    for (const testsupport::ConsoleStep& step : steps)
        notes.insert(notes.end(), step.notes.begin(), step.notes.end());
    return notes;
}

// The keys the program read, as the log gives them.
std::vector<std::string> KeysRead(const std::vector<testsupport::ConsoleStep>& steps) {
    std::vector<std::string> keys;
    for (const testsupport::ConsoleStep& step : steps)
        if (!step.key.empty())
            keys.push_back(step.key);
    return keys;
}

class ScreenReader : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(driver.Running()); }
    testsupport::LoggedRun Demo(const std::vector<std::string>& args, const std::string& keys,
                                const std::string& reader,
                                std::map<std::string, std::string> env = {}) {
        env.merge(driver.Env());
        return testsupport::RunLogged(testsupport::Program("console_demo"), dir, args, keys,
                                      With(env, reader));
    }
    SpeechDriver driver;
    testsupport::TempDir dir;
};

TEST_F(ScreenReader, LineInputSpeaksEachCharacterTypedAndEachTakenBack) {
    const testsupport::LoggedRun run = Demo({"line"}, "ab" + backspace + "c\x82" + enter, "on");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(driver.Calls(), (std::vector<std::string>{"00 00 a", "00 00 b", "00 00 b", "00 00 c",
                                                        "00 00 \xC3\xA9"}));
    EXPECT_EQ(Notes(run.steps),
              (std::vector<std::string>{"reader says a", "reader says b", "reader says b",
                                        "reader says c", "reader says \xC3\xA9"}));
}

TEST_F(ScreenReader, ARefusedKeyStaysABell) {
    // Backspace on an empty line, and an extended key: nothing to speak.
    const testsupport::LoggedRun run =
        Demo({"line"}, backspace + left + std::string(128, 'x') + enter, "on");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::vector<std::string> calls = driver.Calls();
    EXPECT_EQ(calls, std::vector<std::string>(127, "00 00 x")) << "the 128th beeps";
    int bells = 0;
    for (const testsupport::ConsoleStep& step : run.steps)
        bells += step.bells;
    EXPECT_EQ(bells, 1);
}

TEST_F(ScreenReader, ReviewKeysSpeakTheScreensTextAndAreNoKeysForTheProgram) {
    const testsupport::LoggedRun run =
        Demo({"keys"}, f11 + "x" + shiftF11 + f11 + ctrlF11 + escape, "on");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(driver.Spoken(),
              (std::vector<std::string>{cut, "Press keys; Esc ends.", cut, "Press keys; Esc ends.",
                                        "key 78", cut, "key 78", cut}));
    EXPECT_EQ(KeysRead(run.steps), (std::vector<std::string>{"78", "1B"}));
}

TEST_F(ScreenReader, TheDisketteKeySaysTheDisketteNowInTheDrive) {
    const std::filesystem::path first = dir / "first", second = dir / "disk\ttwo";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    testsupport::WriteBytes(first / ".label", "Product #1\n");
    const testsupport::LoggedRun run =
        Demo({"keys"}, f12 + f12 + escape, "on",
             {{"TIMBRALE_DRIVES", "A=" + first.string() + "|" + second.string()}});
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    // Its label, else its folder's name (its control bytes left out).
    EXPECT_EQ(driver.Spoken(), (std::vector<std::string>{cut, "A: disktwo", cut, "A: PRODUCT #1"}));
    EXPECT_EQ(Notes(run.steps),
              (std::vector<std::string>{"diskette A: " + second.string(), "reader cuts off",
                                        "reader says A: disktwo", "diskette A: " + first.string(),
                                        "reader cuts off", "reader says A: PRODUCT #1"}));
}

// Headless the screen reader is off unless it is asked for: nothing is sent
// or logged, and F11 is a key like any other.
TEST_F(ScreenReader, OffHeadlessByDefaultAndWhenSetOff) {
    for (const char* reader : {"", "off", "anything else"}) {
        SCOPED_TRACE(reader);
        const testsupport::LoggedRun run =
            Demo({"keys"}, "ab" + f11 + shiftF11 + ctrlF11 + f12 + escape, reader);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(driver.Transcript(), std::vector<std::string>{});
        EXPECT_EQ(KeysRead(run.steps),
                  (std::vector<std::string>{"61", "62", "00 85", "00 87", "00 89", "1B"}));
        EXPECT_EQ(Notes(run.steps), std::vector<std::string>{});
    }
}

// The installer's CUSTOMISE form: the field editor writes each key itself.
class InstallerField : public ::testing::Test {
  public:
    // End, "bq", Backspace, Left, Del, "b", then Home and a refused Backspace.
    inline static const std::string fieldKeys =
        end + "bq" + backspace + left + del + "b" + home + backspace;

  protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Running());
        for (const char* disk : {"disk1", "disk2"}) {
            std::filesystem::create_directories(dir / disk);
            testsupport::WriteBytes(dir / disk / ".label",
                                    std::string("TIMBRALE #") + disk[4] + "\n");
        }
        std::filesystem::create_directories(dir / "c");
    }
    // CUSTOMISE with the keys of the batch files' field, something typed and
    // taken back where Return is asked for, then EXIT.
    std::vector<std::string> Customise(const std::string& fieldKeys, const std::string& reader) {
        Install(enter + enter + fieldKeys + enter + enter + "ok" + backspace + enter + end + enter,
                reader);
        return From(driver.Calls(), "1A 00       copy the program batch files");
    }
    // tmbinstall from diskette 1 with the keys; the lines its console log
    // holds beside the screens and keys.
    std::vector<std::string> Install(const std::string& keys, const std::string& reader) {
        testsupport::RunOptions options;
        options.workDir = dir / "disk1";
        options.input = keys;
        options.env = With(driver.Env(), reader);
        options.env["TIMBRALE_DRIVES"] = "A=" + (dir / "disk1").string() + "|" +
                                         (dir / "disk2").string() + ";C=" + (dir / "c").string();
        options.env["TIMBRALE_CONSOLE_LOG"] = (dir / "console.log").string();
        const testsupport::RunResult result =
            testsupport::RunBinary(testsupport::Program("tmbinstall"), {}, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return Notes(testsupport::ParseConsoleLog(testsupport::ReadBytes(dir / "console.log")));
    }
    SpeechDriver driver;
    testsupport::TempDir dir;
};

// What the installer says from the batch files' field to its end, with the
// echoes where the screen reader speaks them.
std::vector<std::string> InstallerCalls(bool echoes) {
    const std::vector<std::string> field = {"00 00 b", "00 00 q", "00 00 q", "00 00 b", "00 00 b"};
    const std::vector<std::string> line = {"00 00 o", "00 00 k", "00 00 k"};
    std::vector<std::string> calls = {"1A 00       copy the program batch files", "1A 00 c:\\x5C"};
    if (echoes)
        calls.insert(calls.end(), field.begin(), field.end());
    for (const char* call :
         {"1A 00 Type in the complete name of the directory in which you wish to",
          "1A 00       copy the utilities", "1A 00 c:\\x5Ctmbutil",
          "1A 00 Creation of the directory c:\\x5Cb", "1A 00 Press <Return> to continue"})
        calls.push_back(call);
    if (echoes)
        calls.insert(calls.end(), line.begin(), line.end());
    for (const char* call :
         {"1A 00 TIMBRALE", "1A 00 Installs the main program and its related files.", "03 00",
          "1A 00 EXIT", "1A 00 Exits the installation program.", "03 00"})
        calls.push_back(call);
    return calls;
}

TEST_F(InstallerField, TypedKeysAreSpokenInOrderWithTheInstallersSpeech) {
    EXPECT_EQ(Customise(fieldKeys, "on"), InstallerCalls(true));
}

TEST_F(InstallerField, WithoutTheSettingTheInstallerSpeaksAsEver) {
    EXPECT_EQ(Customise(fieldKeys, ""), InstallerCalls(false));
}

// The review keys on the installer's menu: the frame of its box is not
// spoken, the item under the cursor is; F12 names diskette 2.
TEST_F(InstallerField, ReviewKeysAndTheDisketteKeyOnTheMenu) {
    const std::vector<std::string> notes = Install(shiftF11 + f11 + f12 + end + enter, "on");
    std::vector<std::string> expected = {"reader cuts off"};
    for (const char* row :
         {"Installation of TIMBRALE version 2.10", "Copyright (C) TIMBRALE", "CUSTOMISE",
          "TIMBRALE", "DRIVERS", "PROFILES", "UTILITIES", "MANUAL", "WINDOWS 3.1", "EXIT",
          "Allows to specify the various directory names used."})
        expected.push_back(std::string("reader says ") + row);
    expected.insert(expected.end(), {"reader cuts off", "reader says CUSTOMISE",
                                     "diskette A: " + (dir / "disk2").string(), "reader cuts off",
                                     "reader says A: TIMBRALE #2"});
    EXPECT_EQ(notes, expected);
    // In the transcript, each of them in order with the installer's own
    // speech: its menu before, the move to EXIT after.
    std::vector<std::string> spoken = driver.Spoken();
    const auto reviewed = std::find(spoken.begin(), spoken.end(), cut);
    ASSERT_NE(reviewed, spoken.end());
    std::vector<std::string> heard;
    for (const std::string& note : expected)
        if (note == "reader cuts off")
            heard.push_back(cut);
        else if (note.starts_with("reader says "))
            heard.push_back(note.substr(12));
    heard.insert(heard.end(), {cut, "EXIT", "Exits the installation program.", cut});
    EXPECT_EQ(std::vector<std::string>(reviewed, spoken.end()), heard);
}

// tmbtexte's page entry writes each digit it takes; the others are refused.
TEST(PageEntry, DigitsTakenAreSpokenBeforeThePageTheyChoose) {
    SpeechDriver driver;
    ASSERT_TRUE(driver.Running());
    testsupport::TempDir dir;
    std::string text;
    for (int line = 1; line <= 3 * 23; ++line)
        text += "L" + std::to_string(line) + "\r\n";
    testsupport::WriteBytes(dir / "TEXT.TXT", text);
    testsupport::RunOptions options;
    options.workDir = dir.path();
    options.env = With(driver.Env(), "on");
    testsupport::Session session(testsupport::Program("tmbtexte"), {"TEXT.TXT"}, options);
    ASSERT_TRUE(session.WaitForKeyReads(1));
    const std::size_t atStart = driver.Spoken().size();
    session.Send(enter + "x2" + enter);
    ASSERT_TRUE(session.WaitForKeyReads(5));
    const std::vector<std::string> spoken = driver.Spoken();
    std::vector<std::string> expected = {cut, "Page number ?", "2", cut};
    for (int line = 24; line <= 46; ++line)
        expected.push_back("L" + std::to_string(line));
    EXPECT_EQ(std::vector<std::string>(spoken.begin() + static_cast<long>(atStart), spoken.end()),
              expected);
    session.Send(escape);
    session.Finish();
}

} // namespace

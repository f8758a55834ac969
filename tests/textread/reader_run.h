// tmbtexte run as a user runs it, in a temporary directory, with the headless
// console's log cut into the steps of the run: the screen before each key
// read, the key, and the bells that answered it.
#pragma once

#include "tests/support/console_log.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

#include <map>
#include <string>
#include <vector>

namespace textread_test {

using Step = testsupport::ConsoleStep;
using testsupport::ParseConsoleLog;

// An extended key: 00h then its scan code.
std::string Extended(char scanCode);
inline const std::string home = Extended(0x47), end = Extended(0x4F), pageUp = Extended(0x49),
                         pageDown = Extended(0x51), f1 = Extended(0x3B);
inline const std::string escape = "\x1B", enter = "\r", tab = "\t";

struct ReaderRun {
    testsupport::RunResult result;
    std::vector<Step> steps;
    // The final screen; an empty one when the log holds none.
    const Step& Last() const;
};

// The built tmbtexte of this build.
std::filesystem::path ReaderProgram();

// Runs tmbtexte in dir with the arguments and all keys on standard input.
ReaderRun RunReader(const testsupport::TempDir& dir, const std::vector<std::string>& args,
                    const std::string& keys, const std::map<std::string, std::string>& env = {});

// Row r (1-based) of a screen; empty when the screen has no such row.
const std::string& Row(const Step& step, int r);

// A text of `pages` pages whose line i of page n reads "P<n>L<i>", CR LF.
std::string MarkedText(int pages);
// The row of page text for line i of page n of MarkedText.
std::string Mark(int page, int line);
// The page indicator as row 1 shows it after the header.
std::string Indicator(int page);

} // namespace textread_test

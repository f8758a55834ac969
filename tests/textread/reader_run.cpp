/*
 * Runs the reader through the logged console runner and hands tests its result and steps. The text
 * builders work as a pair: MarkedText writes each line with Mark, so a test can work out which
 * string belongs on a row from page and line alone.
 */
#include "tests/textread/reader_run.h"

namespace textread_test {

const Step& ReaderRun::Last() const {
    // Static because a reference to it is returned, which must stay valid after the call.
    static const Step none;
    return steps.empty() ? none : steps.back();
}

const std::string& Row(const Step& step, int r) {
    return testsupport::ConsoleRow(step, r);
}

std::filesystem::path ReaderProgram() {
    return testsupport::Program("tmbtexte");
}

std::string Extended(char scanCode) {
    return std::string(1, '\0') + scanCode;
}

ReaderRun RunReader(const testsupport::TempDir& dir, const std::vector<std::string>& args,
                    const std::string& keys, const std::map<std::string, std::string>& env) {
    testsupport::LoggedRun logged = testsupport::RunLogged(ReaderProgram(), dir, args, keys, env);
    ReaderRun run;
    run.result = logged.result;
    run.steps = logged.steps;
    return run;
}

std::string Mark(int page, int line) {
    return "P" + std::to_string(page) + "L" + std::to_string(line);
}

std::string MarkedText(int pages) {
    std::string text;
    // 23 lines fill one screen page, so page n of the text is page n of the reader.
    for (int n = 1; n <= pages; ++n)
        for (int i = 1; i <= 23; ++i)
            text += Mark(n, i) + "\r\n";
    return text;
}

std::string Indicator(int page) {
    std::string number = std::to_string(page);
    // The number may have at most five digits, as the padding count is unsigned. Page 12 gets
    // three blanks.
    return "Page: " + std::string(5 - number.size(), ' ') + number;
}

} // namespace textread_test

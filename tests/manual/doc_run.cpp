/*
 * Turns one run of the program into data that a test can compare, and builds the screens to
 * compare it with. RunDoc passes all keys in at the start, keeps the logged steps and copies those
 * with a key into reads. Row and TextArea take a screen apart, while Title, AreaOf and the makers
 * of numbered lines give the expected side in the same form.
 */
#include "tests/manual/doc_run.h"

namespace manual_test {

std::string Extended(char scanCode) {
    // The zero byte is built by count, because a string made from a plain literal would end before
    // it.
    return std::string(1, '\0') + scanCode;
}

std::string Times(int n, const std::string& keys) {
    std::string all;
    for (int i = 0; i < n; ++i)
        all += keys;
    return all;
}

const Step& DocRun::Read(int n) const {
    // Returned for an n outside 1 to reads.size(), so a run with too few reads yields an empty
    // step, not an access past the vector.
    static const Step none;
    return n >= 1 && static_cast<std::size_t>(n) <= reads.size()
               ? reads[static_cast<std::size_t>(n - 1)]
               : none;
}

int DocRun::Bells() const {
    int bells = 0;
    for (const Step& step : steps)
        bells += step.bells;
    return bells;
}

std::filesystem::path DocProgram() {
    return testsupport::Program("tmbdoc");
}

DocRun RunDoc(const testsupport::TempDir& dir, const std::vector<std::string>& args,
              const std::string& keys, const std::map<std::string, std::string>& env) {
    testsupport::LoggedRun logged = testsupport::RunLogged(DocProgram(), dir, args, keys, env);
    DocRun run;
    run.result = logged.result;
    run.steps = logged.steps;
    run.startBells = logged.leadingBells;
    for (const Step& step : run.steps)
        if (!step.key.empty())
            run.reads.push_back(step);
    return run;
}

const std::string& Row(const Step& step, int r) {
    return testsupport::ConsoleRow(step, r);
}

std::string Title(bool contents, int number) {
    std::string digits = std::to_string(number);
    // The number is set right in 10 columns: 25 gets eight spaces before it. More than 10
    // characters would make the unsigned subtraction wrap.
    return "<TMBDOC.exe>  (C) TIMBRALE 1994; Manual reader \u2502 F1=Help \u2502 " +
           std::string(contents ? "CONTENTS" : "MANUAL") + std::string(10 - digits.size(), ' ') +
           digits;
}

std::vector<std::string> TextArea(const Step& step) {
    std::vector<std::string> rows;
    for (int r = 2; r <= 25; ++r)
        rows.push_back(Row(step, r));
    return rows;
}

std::vector<std::string> AreaOf(const std::vector<std::string>& lines) {
    std::vector<std::string> rows(
        lines.begin(), lines.begin() + static_cast<long>(std::min<std::size_t>(lines.size(), 24)));
    // Short input is filled up with empty rows, so the size equals that of TextArea.
    rows.resize(24);
    return rows;
}

std::vector<std::string> NumberedContents(int n, const std::map<int, std::string>& lines) {
    std::vector<std::string> contents;
    for (int i = 1; i <= n; ++i) {
        auto found = lines.find(i);
        contents.push_back(found != lines.end() ? found->second : "C" + std::to_string(i));
    }
    return contents;
}

std::vector<std::string> NumberedLines(const std::string& prefix, int n, int from) {
    std::vector<std::string> lines;
    for (int i = from; i < from + n; ++i)
        lines.push_back(prefix + std::to_string(i));
    return lines;
}

} // namespace manual_test

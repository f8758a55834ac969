// One profile into its report: load it, create the report file, build the
// report's lines, write them and close the file.
#include "report/process_profile.h"

#include "common/speech.h"
#include "platform/text_file.h"
#include "report/report_frame.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

// Room for a whole report taken at once: about 700 lines of 30 bytes, the
// most a profile gives.
constexpr std::size_t reportLinesRoom = 1024;
// 700 lines of 30 bytes make 21000 bytes, which fits in these 32768. Both sizes are only reserved
// room, so a longer report would still be built, at the cost of a reallocation.
constexpr std::size_t reportBytesRoom = 32 * 1024;

} // namespace

// Only appends to report and touches no file. The order of the calls is the order of the sections
// in the report, and each writer adds its own closing lines, which is why the spacing before the
// separators differs here.
void BuildReport(const ProfileRecord& record, const std::string& name, ReportText& report) {
    ReserveText(report, reportBytesRoom);
    report.ends.reserve(report.ends.size() + reportLinesRoom);
    WriteReportHeader(report, name);

    WriteSectionTitle(report, "(*- MACRO -*)");
    WriteMacroSection(record, report);
    AddEmptyLines(report, 2);
    WriteSeparator(report);
    AddEmptyLines(report, 2);

    WriteSectionTitle(report, "(*- STATE OF THE TOGGLING FUNCTIONS -*)");
    WriteToggleSection(record, report);
    WriteSeparator(report);
    AddEmptyLines(report, 2);

    WriteSectionTitle(report, "(*- FUNCTIONS PROGRAMMING -*)");
    WriteColourBars(record, report);
    WriteSelectionTables(record, report);
    WritePortionsOfLine(record, report);
    WriteSurveillanceAreas(record, report);
    WriteSoftCursor(record, report);
    WriteSystemCursorAttribute(record, report);
    WriteActivationKeys(record, report);
    WriteCursorTrackingAdjustment(record, report);
    WriteDocumentReadingAdjustment(record, report);
    AddEmptyLines(report, 2);
    WriteSeparator(report);
    AddEmptyLines(report, 2);

    WriteSectionTitle(report, "(*- WINDOWS -*)");
    WriteWindows(record, report);
    WriteSeparator(report);
    AddEmptyLines(report, 2);

    WriteSectionTitle(report, "(*- OTHER PARAMETERS -*)");
    WriteOtherParameters(record, report);
    WriteSeparator(report);
}

void ProcessProfile(const SpeechState& speech, const std::string& directory,
                    const std::string& name) {
    // The line is left open on purpose: "over." completes it once the report is closed. An error
    // in between ends the program, so the word is then never said.
    SayWrite(speech, "REPORT OF THE FILE <" + name + ".PFL> ... ");

    ProfileRecord record;
    // Loading comes before the report file is created, so a profile that cannot be read leaves an
    // earlier report of that name untouched.
    platform::Check(LoadProfile(directory + name, record));

    platform::TextFile file;
    platform::Check(platform::CreateTextWrite(directory + name + ".RPT", file));
    ReportText report;
    // The header gets the bare name, while the directory serves only to build the two file paths.
    BuildReport(record, name, report);
    WriteReportText(file, report);
    platform::Check(platform::CloseTextFile(file));

    SayWriteLn(speech, "over.");
}

} // namespace tmbraprt

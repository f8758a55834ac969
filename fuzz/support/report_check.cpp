/*
 * Predicts how many lines a profile's report has and checks a freshly built report against that.
 * The constants add up the lines that do not depend on the macros' contents, ExpectedReportLines
 * adds the key lines of each macro, and CheckWholeReport compares the count before it looks at the
 * header, the section titles and the separators. The layout is restated here by hand, so a change
 * to the report's sections needs the same change in these sums.
 */
#include "fuzz/support/report_check.h"

#include "fuzz/support/fuzz_support.h"
#include "profile/profile_offsets.h"
#include "report/process_profile.h"

#include <array>
#include <string_view>

using namespace tmbraprt;

namespace fuzzsupport {

namespace {

// Lines of each part of the report, as its sections lay them out.
constexpr std::size_t headerLines = 9;
constexpr std::size_t sectionTitleLines = 2; // title and an empty line, five times
constexpr std::size_t separatorLines = 1;
// Macros: per macro its name, the dashes and an empty line (key lines apart).
constexpr std::size_t macroFixedLines = 3 * profile::macroCount;
constexpr std::size_t macroClosing = 2 + separatorLines + 2;
constexpr std::size_t toggleLines = profile::toggleCount + 3;
constexpr std::size_t toggleClosing = separatorLines + 2;
// Parts shared by the sums below: the item counts are used inside the repeated groups, the block
// counts in the parts that occur once.
constexpr std::size_t itemHeading = 2, itemEnd = 3, blockHeading = 2, blockEnd3 = 4;
// 2 + 5 * 14 + 1 = 73 lines; in the same way the next three give 98, 128 and 23.
constexpr std::size_t colourBars = 2 + 5 * (itemHeading + 3 + 4 + 2 + itemEnd) + 1;
constexpr std::size_t selectionTables = 2 + 5 * (itemHeading + 3 * 4 + 2 + itemEnd) + 1;
constexpr std::size_t portionsOfLine = 2 + 5 * (itemHeading + 4 + 4 + 5 + 3 + 4 + itemEnd) + 1;
constexpr std::size_t surveillanceAreas = 2 + 2 * (itemHeading + 3 + 2 + itemEnd) + 1;
constexpr std::size_t softCursor = blockHeading + 2 + blockEnd3;
constexpr std::size_t systemCursor = blockHeading + 1 + blockEnd3;
constexpr std::size_t activationKeys = blockHeading + 3 + 2 + blockEnd3;
constexpr std::size_t cursorTracking = blockHeading + 3 + 2 + blockEnd3;
constexpr std::size_t documentReading = blockHeading + 3 * 3 + 2 + 2;
// 73 + 98 + 128 + 23 + 8 + 7 + 11 + 11 + 15 + 2 = 376 lines.
constexpr std::size_t functionsProgramming = colourBars + selectionTables + portionsOfLine +
                                             surveillanceAreas + softCursor + systemCursor +
                                             activationKeys + cursorTracking + documentReading + 2;
constexpr std::size_t functionsClosing = separatorLines + 2;
constexpr std::size_t windowLines = 8 * (1 + 1 + 3) + 1;
constexpr std::size_t windowsClosing = separatorLines + 2;
constexpr std::size_t otherLines = 2 + profile::monitorMarkerCount + 3;
// No lines follow the last separator, unlike in the other sections, which is why CheckWholeReport
// can expect it as the report's last line.
constexpr std::size_t otherClosing = separatorLines;

// Comes to 459 lines plus three for each macro, one for each toggle and one for each monitor
// marker.
constexpr std::size_t fixedLines = headerLines + 5 * sectionTitleLines + macroFixedLines +
                                   macroClosing + toggleLines + toggleClosing +
                                   functionsProgramming + functionsClosing + windowLines +
                                   windowsClosing + otherLines + otherClosing;

// The keys of a macro: keystrokes before the first whose code is 0, where a
// character code of E0h counts as 0.
std::size_t MacroKeyCount(const ProfileRecord& record, int macro) {
    // Macros and keystrokes are numbered from 1, and a keystroke is two bytes, scan code then
    // character. Scan 48h with character E0h is a key, because the scan code is not 0; scan 0 with
    // E0h ends the macro, and whatever is stored after it is not counted.
    std::size_t keys = 0;
    for (int k = 1; k <= profile::macroKeystrokes; ++k) {
        const std::size_t at = profile::MacroKeystrokeOffset(macro, k);
        const std::uint8_t scan = record.bytes[at];
        const std::uint8_t character = record.bytes[at + 1] == 0xE0 ? 0 : record.bytes[at + 1];
        if (scan == 0 && character == 0)
            break;
        ++keys;
    }
    return keys;
}

constexpr std::array<std::string_view, 5> sectionTitles = {
    "(*- MACRO -*)",
    "(*- STATE OF THE TOGGLING FUNCTIONS -*)",
    "(*- FUNCTIONS PROGRAMMING -*)",
    "(*- WINDOWS -*)",
    "(*- OTHER PARAMETERS -*)",
};

constexpr std::size_t titleIndent = 15;

// Fifteen spaces and the title.
bool IsSectionTitle(std::string_view line, std::string_view title) {
    // The size is compared first, so a line with anything after the title fails at once.
    return line.size() == titleIndent + title.size() &&
           line.find_first_not_of(' ') == titleIndent && line.substr(titleIndent) == title;
}

constexpr std::string_view separator =
    "   (*======================================================================*)";
// Five characters open the line, 70 equals signs follow and two close it, 77 in all. A slip in the
// literal stops the build instead of failing every report.
static_assert(separator.size() == 5 + 70 + 2);

} // namespace

std::size_t ExpectedReportLines(const ProfileRecord& record) {
    std::size_t lines = fixedLines;
    for (int m = 1; m <= profile::macroCount; ++m)
        lines += (MacroKeyCount(record, m) + 4) / 5;
    return lines;
}

// Each Require aborts when it fails, so the later steps can rely on what the earlier ones
// established.
void CheckWholeReport(const ProfileRecord& record, const std::string& name) {
    ReportText report;
    BuildReport(record, name, report);
    Require(CurrentLine(report).empty(), "the report's last line is ended");
    const std::size_t lines = LineCount(report);
    const std::size_t expected = ExpectedReportLines(record);
    Require(lines == expected, "the report has the lines its sections give", [&] {
        return std::string(std::to_string(lines) + " lines, " + std::to_string(expected) +
                           " expected");
    });
    // Lines are numbered from 0, so this is the second one.
    const std::string_view header = ReportLine(report, 1);
    constexpr std::string_view headerStart = "          REPORT OF THE PROFILE <";
    // The size test comes first: it keeps substr within a short line, and it leaves no room for
    // text between the parts. For the name "A" the line has to be 33 + 1 + 1 = 35 characters long.
    Require(header.size() == headerStart.size() + name.size() + 1 &&
                header.starts_with(headerStart) &&
                header.substr(headerStart.size(), name.size()) == name && header.ends_with('>'),
            "the header names the profile", [&] { return std::string(header); });

    // Index of the next title expected. It moves on only when that title is found, so a missing or
    // misplaced title leaves it short of five.
    std::size_t title = 0;
    std::size_t separators = 0;
    // ends[i] is where line i stops and line i + 1 starts, so start takes it over before i
    // advances.
    for (std::size_t i = 0, start = 0; i < lines; start = report.ends[i++]) {
        // Only a line of the length of a title or of a separator can be one.
        const std::size_t length = report.ends[i] - start;
        // The bound is tested first because title is past the array once the fifth has been found.
        // For "(*- MACRO -*)" the length looked for is 15 + 13 = 28.
        if (title < sectionTitles.size() && length == titleIndent + sectionTitles[title].size() &&
            IsSectionTitle(ReportLine(report, i), sectionTitles[title]))
            ++title;
        if (length == separator.size() && ReportLine(report, i) == separator)
            ++separators;
    }
    Require(title == sectionTitles.size(), "the five sections in their order");
    Require(separators == sectionTitles.size(), "one separator after each section");
    // lines equals the expected count by now and so is not 0, and the subtraction cannot wrap.
    Require(ReportLine(report, lines - 1) == separator, "the report ends with the last separator");
}

} // namespace fuzzsupport

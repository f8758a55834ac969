// Building report lines and writing them out.
#include "report/report_text.h"

#include "profile/attribute_text.h"
#include "profile/profile_labels.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tmbraprt {

namespace {

constexpr std::string_view endDashes = "----- ----- -----";
constexpr std::string_view captionIndent = "      ";

std::size_t LineStart(const ReportText& report, std::size_t i) {
    return i == 0 ? 0 : report.ends[i - 1];
}

// The place for count more bytes, the room made when there is none.
char* Room(ReportText& report, std::size_t count) {
    // text.size() is the room there is, not what has been written; used never exceeds it, so the
    // subtraction cannot wrap. The pointer is taken after the reserve because growing may move the
    // bytes, and it holds only until the next growth.
    if (report.text.size() - report.used < count)
        ReserveText(report, count);
    char* at = report.text.data() + report.used;
    report.used += count;
    return at;
}

} // namespace

void ReserveText(ReportText& report, std::size_t bytes) {
    // Doubling alone would not do for an empty text or a large addition. With size 100 and used
    // 90, 30 more bytes give 200, while 300 more give 390.
    if (report.text.size() - report.used < bytes)
        report.text.resize(std::max(2 * report.text.size(), report.used + bytes));
}

std::size_t LineCount(const ReportText& report) {
    return report.ends.size();
}

// i must be below LineCount; it is not checked. The view points into text, so it lasts only until
// text grows or WriteReportText shifts it.
std::string_view ReportLine(const ReportText& report, std::size_t i) {
    const std::size_t start = LineStart(report, i);
    return {report.text.data() + start, report.ends[i] - start};
}

std::string_view CurrentLine(const ReportText& report) {
    const std::size_t start = LineStart(report, report.ends.size());
    return {report.text.data() + start, report.used - start};
}

// The text must not be a view into this same report, as Room may move the bytes before they are
// copied. An empty view may carry a null pointer, which memcpy must not be given.
void AddText(ReportText& report, std::string_view text) {
    if (!text.empty())
        std::memcpy(Room(report, text.size()), text.data(), text.size());
}

void AddRepeated(ReportText& report, std::size_t count, char c) {
    std::memset(Room(report, count), c, count);
}

void AddNumber(ReportText& report, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars has room enough and
    // its error code is not looked at.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    AddText(report, std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

void AddBracketed(ReportText& report, std::string_view text) {
    // Room for text and both brackets is taken in one go: "abc" takes 5 bytes, with "<" at 0 and
    // ">" at 4.
    char* at = Room(report, text.size() + 2);
    at[0] = '<';
    if (!text.empty())
        std::memcpy(at + 1, text.data(), text.size());
    at[text.size() + 1] = '>';
}

void AddBracketedNumber(ReportText& report, int value) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    AddBracketed(report, std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

void AddBracketedChar(ReportText& report, std::uint8_t code) {
    char* at = Room(report, 3);
    at[0] = '<';
    at[1] = static_cast<char>(code);
    at[2] = '>';
}

// No line-end character is stored, only the offset. Two calls in a row store the same offset
// twice, which makes the second line empty.
void EndLine(ReportText& report) {
    report.ends.push_back(report.used);
}

void AddLine(ReportText& report, std::string_view text) {
    AddText(report, text);
    EndLine(report);
}

void AddEmptyLines(ReportText& report, int count) {
    for (int i = 0; i < count; ++i)
        AddLine(report);
}

void ItemHeading(ReportText& report, std::string_view block, int item) {
    AddText(report, "(");
    AddText(report, block);
    AddText(report, " ");
    AddNumber(report, item);
    AddLine(report, ") :");
    AddLine(report);
}

void SubHeading(ReportText& report, std::string_view label, int item) {
    AddText(report, captionIndent);
    AddText(report, label);
    AddText(report, " ");
    AddNumber(report, item);
    EndLine(report);
}

void Caption(ReportText& report, std::string_view label) {
    AddText(report, captionIndent);
    AddLine(report, label);
}

void CaptionedValue(ReportText& report, std::string_view label, std::string_view value) {
    Caption(report, label);
    AddBracketed(report, value);
    EndLine(report);
}

void BlockHeading(ReportText& report, std::string_view label) {
    AddText(report, "(");
    AddText(report, label);
    AddLine(report, ") :");
    AddLine(report);
}

void AttributeLine(ReportText& report, std::uint8_t attribute, std::uint8_t mask) {
    // The loop relies on the part numbers running without a gap from attributeForeground to
    // attributeBlink. The two spaces follow the last part too, so the line ends in spaces.
    for (int part = attributeForeground; part <= attributeBlink; ++part) {
        AddBracketed(report, AttributeText(attribute, mask, part));
        AddText(report, "  ");
    }
    EndLine(report);
}

void CodeLine(ReportText& report, std::uint8_t code, std::uint8_t matchMode) {
    AddBracketedChar(report, code);
    AddText(report, "  ");
    AddBracketed(report, Label(MatchModeNames, matchMode));
    EndLine(report);
}

// As in AttributeLine, the last value is also followed by two spaces.
void ValueList(ReportText& report, std::initializer_list<std::string_view> values) {
    for (std::string_view value : values) {
        AddBracketed(report, value);
        AddText(report, "  ");
    }
    EndLine(report);
}

void ItemEnd(ReportText& report) {
    BlockEnd(report, 2);
}

void BlockEnd(ReportText& report, int emptyLines) {
    AddLine(report, endDashes);
    AddEmptyLines(report, emptyLines);
}

void WriteReportText(platform::TextFile& file, ReportText& report) {
    for (std::size_t i = 0; i < LineCount(report); ++i)
        platform::Check(platform::WriteTextLine(file, ReportLine(report, i)));
    const std::size_t start = LineStart(report, report.ends.size());
    report.text.erase(0, start);
    report.used -= start;
    report.ends.clear();
}

} // namespace tmbraprt

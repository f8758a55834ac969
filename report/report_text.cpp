// Building report lines and writing them out.
#include "report/report_text.h"

#include "profile/attribute_text.h"
#include "profile/profile_labels.h"

#include <charconv>

namespace tmbraprt {

namespace {

constexpr std::string_view endDashes = "----- ----- -----";
constexpr std::string_view captionIndent = "      ";

std::size_t LineStart(const ReportText& report, std::size_t i) {
    return i == 0 ? 0 : report.ends[i - 1];
}

} // namespace

std::size_t LineCount(const ReportText& report) {
    return report.ends.size();
}

std::string_view ReportLine(const ReportText& report, std::size_t i) {
    const std::size_t start = LineStart(report, i);
    return std::string_view(report.text).substr(start, report.ends[i] - start);
}

std::string_view CurrentLine(const ReportText& report) {
    return std::string_view(report.text).substr(LineStart(report, report.ends.size()));
}

void AddText(ReportText& report, std::string_view text) {
    report.text.append(text);
}

void AddRepeated(ReportText& report, std::size_t count, char c) {
    report.text.append(count, c);
}

void AddNumber(ReportText& report, int value) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    report.text.append(digits, end.ptr);
}

void AddBracketed(ReportText& report, std::string_view text) {
    report.text += '<';
    report.text.append(text);
    report.text += '>';
}

void AddBracketedNumber(ReportText& report, int value) {
    report.text += '<';
    AddNumber(report, value);
    report.text += '>';
}

void AddBracketedChar(ReportText& report, std::uint8_t code) {
    report.text += '<';
    report.text += static_cast<char>(code);
    report.text += '>';
}

void EndLine(ReportText& report) {
    report.ends.push_back(report.text.size());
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
    report.text.erase(0, LineStart(report, report.ends.size()));
    report.ends.clear();
}

} // namespace tmbraprt

// Building report lines and writing them out.
#include "report/report_text.h"

#include "profile/attribute_text.h"
#include "profile/profile_labels.h"

namespace tmbraprt {

namespace {

constexpr std::string_view endDashes = "----- ----- -----";
constexpr std::string_view captionIndent = "      ";

} // namespace

void AddText(ReportText& report, std::string_view text) {
    report.current.append(text);
}

void EndLine(ReportText& report) {
    report.lines.push_back(std::move(report.current));
    report.current.clear();
}

void AddLine(ReportText& report, std::string_view text) {
    AddText(report, text);
    EndLine(report);
}

void AddEmptyLines(ReportText& report, int count) {
    for (int i = 0; i < count; ++i)
        AddLine(report);
}

std::string Bracketed(std::string_view text) {
    std::string result = "<";
    result.append(text);
    result += '>';
    return result;
}

std::string CharText(std::uint8_t code) {
    return std::string(1, static_cast<char>(code));
}

std::string NumberText(int value) {
    return std::to_string(value);
}

void ItemHeading(ReportText& report, std::string_view block, int item) {
    AddLine(report, "(" + std::string(block) + " " + NumberText(item) + ") :");
    AddLine(report);
}

void SubHeading(ReportText& report, std::string_view label, int item) {
    AddLine(report, std::string(captionIndent) + std::string(label) + " " + NumberText(item));
}

void Caption(ReportText& report, std::string_view label) {
    AddLine(report, std::string(captionIndent) + std::string(label));
}

void CaptionedValue(ReportText& report, std::string_view label, std::string_view value) {
    Caption(report, label);
    AddLine(report, Bracketed(value));
}

void BlockHeading(ReportText& report, std::string_view label) {
    AddLine(report, "(" + std::string(label) + ") :");
    AddLine(report);
}

void AttributeLine(ReportText& report, std::uint8_t attribute, std::uint8_t mask) {
    for (int part = attributeForeground; part <= attributeBlink; ++part)
        AddText(report, Bracketed(AttributeText(attribute, mask, part)) + "  ");
    EndLine(report);
}

void CodeLine(ReportText& report, std::uint8_t code, std::uint8_t matchMode) {
    AddLine(report, Bracketed(CharText(code)) + "  " + Bracketed(Label(MatchModeNames, matchMode)));
}

void ValueList(ReportText& report, std::initializer_list<std::string> values) {
    for (const std::string& value : values)
        AddText(report, Bracketed(value) + "  ");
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
    for (const std::string& line : report.lines)
        platform::Check(platform::WriteTextLine(file, line));
    report.lines.clear();
}

} // namespace tmbraprt

// The lines of a profile report as the section writers build them, and the
// line shapes the sections share. The finished lines are written out to the
// report file by WriteReportText.
#pragma once

#include "platform/text_file.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tmbraprt {

// The finished lines lie one after another in the first `used` bytes of
// text, each ending where ends says; after the last of them comes the line
// being built. text grows by doubling, so that most additions are one copy.
struct ReportText {
    std::string text;
    std::size_t used = 0;
    std::vector<std::size_t> ends;
};

// Makes room for at least bytes more bytes.
void ReserveText(ReportText& report, std::size_t bytes);

// The number of finished lines.
std::size_t LineCount(const ReportText& report);
// Finished line i (from 0), without its line end.
std::string_view ReportLine(const ReportText& report, std::size_t i);
// What the line being built holds so far.
std::string_view CurrentLine(const ReportText& report);

// Appends text to the line being built.
void AddText(ReportText& report, std::string_view text);
// Appends count times the character c.
void AddRepeated(ReportText& report, std::size_t count, char c);
// Appends a stored number in decimal.
void AddNumber(ReportText& report, int value);
// Appends "<" text ">".
void AddBracketed(ReportText& report, std::string_view text);
// Appends "<" value in decimal ">".
void AddBracketedNumber(ReportText& report, int value);
// Appends "<" the stored character as the one byte it is (0 included) ">".
void AddBracketedChar(ReportText& report, std::uint8_t code);
// Ends the line being built (an empty line when nothing was added).
void EndLine(ReportText& report);
// A whole line: text, then a line end.
void AddLine(ReportText& report, std::string_view text = {});
void AddEmptyLines(ReportText& report, int count);

// "(" block " " item ") :" and an empty line.
void ItemHeading(ReportText& report, std::string_view block, int item);
// Six spaces, label, " ", item.
void SubHeading(ReportText& report, std::string_view label, int item);
// Six spaces and label.
void Caption(ReportText& report, std::string_view label);
// The caption, then the value bracketed on a line of its own.
void CaptionedValue(ReportText& report, std::string_view label, std::string_view value);
// "(" label ") :" and an empty line.
void BlockHeading(ReportText& report, std::string_view label);
// "<" text ">  " for each of the four parts of the attribute, and a line end.
void AttributeLine(ReportText& report, std::uint8_t attribute, std::uint8_t mask);
// "<" code character ">  <" match mode ">".
void CodeLine(ReportText& report, std::uint8_t code, std::uint8_t matchMode);
// "<" value ">  " for each value, and a line end.
void ValueList(ReportText& report, std::initializer_list<std::string_view> values);
// "----- ----- -----" and two empty lines.
void ItemEnd(ReportText& report);
// "----- ----- -----" and emptyLines empty lines.
void BlockEnd(ReportText& report, int emptyLines);

// Writes the finished lines to the open report file, each ended by CR LF, and
// forgets them (the line being built stays). A failed write ends the program with the run time's
// error report.
void WriteReportText(platform::TextFile& file, ReportText& report);

} // namespace tmbraprt

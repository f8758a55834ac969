// The macros, each as the keys it plays back.
#include "profile/key_names.h"
#include "profile/profile_labels.h"
#include "profile/profile_offsets.h"
#include "report/report_sections.h"

namespace tmbraprt {

namespace {

constexpr std::size_t keyNameWidth = 15;
constexpr std::size_t keysPerLine = 5;
constexpr std::size_t lastFullLine = 15; // the 16th key stands alone

// A key name right-aligned in its field.
void AddKeyField(ReportText& report, std::uint16_t code) {
    const std::string_view name = KeyName(code);
    // The test keeps the unsigned subtraction from wrapping: a name of 5 characters gets 10
    // blanks, one of 15 or more is written whole without any.
    if (name.size() < keyNameWidth)
        AddRepeated(report, keyNameWidth - name.size(), ' ');
    AddText(report, name);
}

} // namespace

void WriteMacroSection(const ProfileRecord& record, ReportText& report) {
    for (int m = 1; m <= profile::macroCount; ++m) {
        AddText(report, "(");
        // Macros count from 1 but the characters of MacroKeyRow from 0, hence m - 1.
        AddText(report, MacroKeyRow.substr(static_cast<std::size_t>(m - 1), 1));
        AddLine(report, ") :");
        const std::size_t keys = MacroKeyCount(record, m);
        for (std::size_t k = 1; k <= keys; ++k) {
            AddKeyField(report, MacroKey(record, m, static_cast<int>(k)));
            if (k % keysPerLine == 0 && k <= lastFullLine)
                EndLine(report);
        }
        // Ends a line the loop left open. With 7 keys the loop breaks after the 5th, and keys 6
        // and 7 still need an end; with 10 keys the last break is already made, and with none
        // there is no line.
        if (keys != 0 && !(keys % keysPerLine == 0 && keys <= lastFullLine))
            EndLine(report);
        AddLine(report, "----- ----- -----");
        AddLine(report);
    }
}

} // namespace tmbraprt

/*
 * Drives a command-line tool over the profiles that match its single argument. RunProfileTool
 * looks for the speech driver first, so that even the usage line can go through it, then draws the
 * title, collects the names and hands each one to the tool's callback. ShowToolTitle narrows
 * output to a window and GiveScreenBack widens it again, so the two calls belong together.
 */
#include "profile/profile_tool.h"

#include "common/maker_notice.h"
#include "common/screen_helpers.h"
#include "common/speech.h"
#include "platform/console.h"
#include "platform/program.h"
#include "profile/profile_names.h"

namespace profile {

namespace {

constexpr int windowTop = 10, windowBottom = 23;
// Double-line frame style.
constexpr std::uint8_t doubleFrame = 2;

void WriteAt(int column, int row, std::string_view text) {
    platform::GotoXY(column, row);
    platform::Write(text);
}

} // namespace

void ShowToolTitle(const ToolTitle& title) {
    platform::ClearScreen();
    DrawFrame(2, 2, 8, 50, doubleFrame, platform::TextAttribute());
    WriteAt(6, 3, title.title);
    WriteAt(title.noticeColumn, 4, makerNotice);
    WriteAt(6, 6, title.purpose[0]);
    WriteAt(9, 7, title.purpose[1]);
    platform::SetWindow(title.windowLeft, windowTop, title.windowRight, windowBottom);
    platform::ClearScreen();
}

void GiveScreenBack() {
    // The row is read before the window is reset, because WhereY counts from the window's top:
    // window row 5 gives 5 + 10 + 1 = 16.
    const int row = platform::WhereY() + windowTop + 1;
    platform::SetWindow(1, 1, platform::screenColumns, platform::screenRows);
    platform::GotoXY(1, row);
}

void RunProfileTool(const ProfileTool& tool) {
    const SpeechState speech = FindSpeechDriver();
    if (platform::ParamCount() != 1) {
        SayWriteLn(speech,
                   "Type in a profile name or a generic name of profiles (no extension required).");
        return;
    }
    ShowToolTitle(tool.title);
    const ProfileNameList profiles = CollectProfileNames(platform::ParamStr(1), tool.profileSize);
    if (profiles.names.empty()) {
        SayWriteLn(speech, "No profile found.");
    } else {
        int counted = 0;
        // Only a true result is counted, so the closing line can say 0 although profiles were
        // found.
        for (const std::string& name : profiles.names)
            if (tool.handleProfile(speech, profiles.directory, name))
                ++counted;
        SayWriteLn(speech, std::to_string(counted) + std::string(tool.countText));
    }
    GiveScreenBack();
}

} // namespace profile

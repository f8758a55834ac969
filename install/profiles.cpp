// PROFILES: the sub-menu PARTIAL / COMPLETE / RETURN over the sorted list of
// the diskette's profile entries, and the grid chooser of PARTIAL.
#include "install/profiles.h"

#include "common/speech.h"
#include "install/actions.h"
#include "install/copy_engine.h"
#include "install/installer_state.h"
#include "install/menus.h"
#include "install/profile_grid.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbinstall {

namespace {

constexpr const char* profileDirectory = "\\annexe";
constexpr const char* profilePattern = "\\annexe\\*.pfl";
// The sub-menu's entries in the menu table.
constexpr std::uint8_t subMenuBase = 8;
// The values are the item numbers that ChooseFromMenu gives back, counted from 1 whatever the
// base: item k is table entry subMenuBase + k, so complete is entry 10.
enum SubMenuItem : std::uint8_t { partial = 1, complete = 2, returnItem = 3 };

void CopyIsOver(const SpeechState& speech) {
    platform::WriteLn();
    SayWrite(speech, "Copy is over, Press <Return> ...");
    platform::ReadLine();
}

// Entries are numbered from 1 as in GridPlaceOf and GridMove, hence the i - 1 into the vector; i
// must lie between 1 and the list's size. The text takes the current attribute, which is how
// ChooseProfiles sets and removes the highlight, and the cursor ends on the entry's first
// character.
void DrawEntry(const std::vector<ProfileEntry>& list, int i) {
    const GridPlace place = GridPlaceOf(i);
    platform::GotoXY(place.column, place.row);
    platform::Write(ShownName(list[static_cast<std::size_t>(i - 1)].entryName));
    platform::GotoXY(place.column, place.row);
}

void DrawAllEntries(const std::vector<ProfileEntry>& list) {
    for (int i = 1; i <= static_cast<int>(list.size()); ++i)
        DrawEntry(list, i);
}

// The next key that the grid knows (an arrow, as an extended key or as the
// letter of its scan code, Return or Escape); every other key beeps.
std::uint8_t ReadGridKey() {
    for (;;) {
        // An extended key arrives as two reads, a prefix and then the scan code; without the
        // second read the code would be taken for the next key press.
        std::uint8_t key = platform::ReadKey();
        if (key == platform::ascii::extended)
            key = platform::ReadKey();
        switch (key) {
        case platform::ascii::escape:
        case platform::ascii::carriageReturn:
        case platform::scan::up:
        case platform::scan::down:
        case platform::scan::left:
        case platform::scan::right:
            return key;
        default:
            platform::Beep();
        }
    }
}

} // namespace

void CopyProfileEntry(const InstallerState& state, const ProfileEntry& entry) {
    if (IsProfileDirectory(entry)) {
        CopyFiles(state.speech, SourcePath(state, profileDirectory) + "\\" + entry.entryName, "*.*",
                  state.mainDir);
        return;
    }
    // With the stem "ab-cd" the first copy takes "ab-cd.*" and the second "ab.*". Only the first
    // dash cuts, so "a-b-c" leads to "a.*"; a stem without a dash makes one copy.
    const std::string stem = ProfileStem(entry.entryName);
    CopyFiles(state.speech, SourcePath(state, profileDirectory), stem + ".*", state.mainDir);
    const std::size_t dash = stem.find('-');
    if (dash != std::string::npos)
        CopyFiles(state.speech, SourcePath(state, profileDirectory), stem.substr(0, dash) + ".*",
                  state.mainDir);
}

// The list must not be empty, since entry 1 is highlighted at once; InstallProfiles turns an empty
// list away before coming here.
void ChooseProfiles(const InstallerState& state, const std::vector<ProfileEntry>& list) {
    const int count = static_cast<int>(list.size());
    OpenWorkArea(state);
    DrawAllEntries(list);
    platform::GotoXY(1, 1);
    // Taken before the first highlight is set, so that entries, copy messages and the final screen
    // can go back to it.
    const std::uint8_t normal = platform::TextAttribute();
    int cur = 1;
    for (;;) {
        // Each pass begins by highlighting and speaking the current entry, so the branches below
        // only have to leave cur right and the old entry in its normal look.
        platform::SetTextAttribute(highlightAttribute);
        DrawEntry(list, cur);
        Speak(state.speech, ShownName(list[static_cast<std::size_t>(cur - 1)].entryName));
        const std::uint8_t key = ReadGridKey();
        if (key == platform::ascii::escape)
            break;
        // Set before the branches, because both the cleared screen of a copy and the redrawn old
        // entry must come out in the normal attribute.
        platform::SetTextAttribute(normal);
        if (key == platform::ascii::carriageReturn) {
            platform::ClearScreen();
            CopyProfileEntry(state, list[static_cast<std::size_t>(cur - 1)]);
            CopyIsOver(state.speech);
            // The copy wrote over the grid inside the work area's window, so the grid is drawn
            // anew; cur is unchanged and the next pass highlights the same entry again.
            platform::ClearScreen();
            DrawAllEntries(list);
            continue;
        }
        // GridMove answers 0 when the key leads to no entry; cur then stays as it was.
        const int to = GridMove(cur, count, key);
        if (to == 0) {
            platform::Beep();
            continue;
        }
        // The old entry is redrawn without highlight while cur still names it; moving cur first
        // would leave two entries highlighted.
        DrawEntry(list, cur);
        cur = to;
    }
    platform::SetTextAttribute(normal);
    BackToMenu(state);
}

void InstallProfiles(const InstallerState& state) {
    // The profile files go into the main program's directory, so nothing is offered until that
    // directory exists.
    if (!DirectoryExists(state.mainDir)) {
        OpenWorkArea(state);
        SayWrite(state.speech, "Warning!!! install the main program first.");
        platform::ReadLine();
        BackToMenu(state);
        return;
    }
    std::vector<ProfileEntry> list = ReadProfileList(SourcePath(state, profilePattern));
    if (list.empty()) {
        // In the work area, as the other messages of the action: written at
        // the cursor it would land on the main menu's box.
        OpenWorkArea(state);
        SayWrite(state.speech, "No profile or dictionary file available, press <Return> ...");
        platform::ReadLine();
        BackToMenu(state);
        return;
    }
    SortProfileList(list);
    // Kept outside the loop and handed back to ChooseFromMenu, so the menu reopens on the item
    // chosen last.
    std::uint8_t item = partial;
    ClearMenuBox();
    for (;;) {
        item = ChooseFromMenu(state, 8, 1, platform::screenColumns, 4, 3, item, true, MenuTable,
                              subMenuBase);
        if (item == partial) {
            // Written while the text window is still the whole screen, as ClearMenuBox and
            // BackToMenu leave it; once ChooseProfiles has opened the work area, rows count from
            // that window's top and the bottom line is out of reach.
            platform::GotoXY(2, platform::screenRows);
            platform::ClearToEndOfLine();
            SayWrite(state.speech,
                     "Press <Return> to copy the chosen profile; <Escape> to go back to the "
                     "menu.");
            ChooseProfiles(state, list);
        } else if (item == complete) {
            OpenWorkArea(state);
            platform::ClearScreen();
            // Entries are copied one by one in sorted order, so two stems such as "ab-1" and
            // "ab-2" both ask for the group "ab.*".
            for (const ProfileEntry& entry : list)
                CopyProfileEntry(state, entry);
            CopyIsOver(state.speech);
            BackToMenu(state);
        } else {
            break;
        }
    }
    BackToMenu(state);
}

} // namespace tmbinstall

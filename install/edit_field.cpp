// The field editor: one text field of a form, edited in place.
#include "install/menus.h"

#include "common/screen_helpers.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace tmbinstall {

namespace {

// Edits one line of text in place, key by key, and returns it when a key leaves the field.
// EditField redraws the value before each key, then hands the key to ExtendedKey or OrdinaryKey,
// which change the text and the cursor position in a shared Field. Leaving also updates the form's
// state: fieldIndex names the field to edit next, counted from 1, and formDone says that the form
// is over. A key that cannot act mostly answers with a beep.
constexpr std::uint8_t firstPrintable = 0x20;

// One field being edited.
struct Field {
    InstallerState& form; // its fieldIndex and formDone
    int row, col;
    std::uint16_t fieldCount, width, minLength;
    std::uint8_t mode;
    std::string s;
    // The insertion point, from 0 to s.size(); the last value stands just after the text.
    std::size_t pos = 0;
    bool done = false;
};

// Rewrites the whole value from the field's first column. The tail covers cells that a longer
// value left behind.
void WriteValue(const Field& field, std::string_view tail) {
    platform::GotoXY(field.col, field.row);
    platform::Write(field.s);
    platform::Write(tail);
}

// Guards each way out of the field, so a value that is too short can be left neither by an arrow
// or page key nor by Return or Escape. A minLength of 0 lets an empty value through.
bool LongEnough(const Field& field) {
    return field.s.size() >= field.minLength;
}

// Up and PgUp (toFirst): to the previous field, or the first.
void LeaveUp(Field& field, bool toFirst) {
    if (field.form.fieldIndex == 1 || field.fieldCount == 1 || !LongEnough(field)) {
        platform::Beep();
        return;
    }
    field.done = true;
    field.form.fieldIndex = toFirst ? 1 : field.form.fieldIndex - 1;
}

// Down and PgDn (toLast): to the next field, or the last.
void LeaveDown(Field& field, bool toLast) {
    if (field.form.fieldIndex == field.fieldCount || field.fieldCount == 1 || !LongEnough(field)) {
        platform::Beep();
        return;
    }
    field.done = true;
    field.form.fieldIndex = toLast ? field.fieldCount : field.form.fieldIndex + 1;
}

void ExtendedKey(Field& field, std::uint8_t code) {
    switch (code) {
    case platform::scan::left:
    case platform::scan::home:
        if (field.pos == 0)
            platform::Beep();
        else
            field.pos = code == platform::scan::left ? field.pos - 1 : 0;
        break;
    case platform::scan::right:
    case platform::scan::end:
        if (field.pos == field.s.size())
            platform::Beep();
        else
            field.pos = code == platform::scan::right ? field.pos + 1 : field.s.size();
        break;
    case platform::scan::up:
        LeaveUp(field, false);
        break;
    case platform::scan::pageUp:
        LeaveUp(field, true);
        break;
    case platform::scan::down:
        LeaveDown(field, false);
        break;
    case platform::scan::pageDown:
        LeaveDown(field, true);
        break;
    case platform::scan::del:
        if (field.s.empty()) {
            platform::Beep();
        } else {
            // At the end of the text there is nothing to erase, and no beep is given.
            if (field.pos < field.s.size())
                field.s.erase(field.pos, 1);
            // One blank covers the cell set free: "ABC" with the cursor on B becomes "AC", and the
            // old C is wiped.
            WriteValue(field, " ");
        }
        break;
    default:
        break;
    }
}

bool ModeTakes(std::uint8_t mode, std::uint8_t key) {
    switch (mode) {
    case lettersOnly:
        return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    case digitsOnly:
        return key >= '0' && key <= '9';
    default:
        return true;
    }
}

void OrdinaryKey(Field& field, std::uint8_t key) {
    switch (key) {
    case platform::ascii::ctrlY:
        if (field.s.empty()) {
            platform::Beep();
        } else {
            // Nothing is drawn here: the next turn of EditField's loop fills the full width.
            field.s.clear();
            field.pos = 0;
        }
        return;
    case platform::ascii::carriageReturn:
        if (!LongEnough(field)) {
            platform::Beep();
            return;
        }
        field.done = true;
        // Return in the last field ends the form; in an earlier one it moves on to the next.
        if (field.form.fieldIndex == field.fieldCount)
            field.form.formDone = true;
        else
            ++field.form.fieldIndex;
        return;
    case platform::ascii::escape:
        if (!LongEnough(field)) {
            platform::Beep();
            return;
        }
        // Escape does not restore the initial text: EditField returns the value as edited. Only
        // formDone is set, and fieldIndex stays.
        field.done = true;
        field.form.formDone = true;
        return;
    case platform::ascii::backspace:
        if (field.pos == 0) {
            platform::Beep();
            return;
        }
        field.s.erase(field.pos - 1, 1);
        --field.pos;
        WriteValue(field, " ");
        return;
    default:
        break;
    }
    // Control codes without a case above are dropped silently, before the width and mode tests
    // that beep.
    if (key < firstPrintable)
        return;
    // An initial text longer than width is not cut; it only refuses more characters until enough
    // are deleted.
    if (field.s.size() >= field.width || !ModeTakes(field.mode, key)) {
        platform::Beep();
        return;
    }
    // Letters typed in a lettersOnly field are stored as capitals, so b gives B; the initial text
    // is not converted.
    const char taken =
        field.mode == lettersOnly
            ? static_cast<char>(UpCaseText(std::string(1, static_cast<char>(key)))[0])
            : static_cast<char>(key);
    field.s.insert(field.pos, 1, taken);
    ++field.pos;
    WriteValue(field, "");
}

} // namespace

std::string EditField(InstallerState& state, int row, int col, std::uint16_t fieldCount,
                      const std::string& text, std::uint16_t width, char fillChar,
                      std::uint8_t mode, std::uint16_t minLength, std::uint8_t attribute) {
    Field field{state, row, col, fieldCount, width, minLength, mode, text};
    const std::uint8_t saved = platform::TextAttribute();
    while (!field.done) {
        // The blink bit is added, not or-ed in, so attribute must come without it.
        platform::SetTextAttribute(static_cast<std::uint8_t>(attribute + blinkBit));
        // The sizes are unsigned: without the test, a text longer than width would give a huge
        // count. With width 70 and 10 characters, 60 fill characters follow.
        const std::size_t fill = field.s.size() < width ? width - field.s.size() : 0;
        WriteValue(field, std::string(fill, fillChar));
        // Writing the value moved the cursor past the fill, so it is put back at the insertion
        // point before the key is read.
        platform::GotoXY(col + static_cast<int>(field.pos), row);
        // An extended key arrives as two reads, the prefix and then its scan code; the second must
        // be taken at once or it would pass for an ordinary key.
        const std::uint8_t key = platform::ReadKey();
        if (key == platform::ascii::extended)
            ExtendedKey(field, platform::ReadKey());
        else
            OrdinaryKey(field, key);
    }
    platform::SetTextAttribute(attribute);
    // Wipes the fill characters and one cell more, where the cursor stands after a full field: 10
    // characters in a width of 70 get 61 blanks.
    const std::size_t blanks = field.s.size() <= width ? width - field.s.size() + 1 : 0;
    WriteValue(field, std::string(blanks, ' '));
    platform::SetTextAttribute(saved);
    return field.s;
}

} // namespace tmbinstall

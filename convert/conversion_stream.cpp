// The byte-level conversion of a profile from layout 1.50 to layout 2.00.
#include "convert/conversion_stream.h"

#include "convert/conversion_defaults.h"
#include "profile/profile_offsets.h"
#include "profile/profile_record.h"

namespace tmbcnv20 {

namespace {

using namespace profile;

// A region value of the dynamic window, 5 in layout 1.50 and 9 in 2.00.
constexpr std::uint8_t dynamicWindowRegion = 9;

// Portion-of-line fields 9-24, the fields new to 2.00, are written as one
// block just before the system-cursor toggle.
constexpr std::size_t newPortionBlock = PortionOffset(firstNewPortionField, 1);
// 16 new fields for 5 portions make 80 bytes, the distance by which everything after the block
// moves up.
constexpr std::size_t newPortionBytes = systemCursorToggleOffset - newPortionBlock;
// Everything from the windows to the end of the record is written after the
// last byte of the old file.
constexpr std::size_t tailBytes = profileSize - windowsOffset;

// Where the streamed 1.50 bytes land in layout 2.00.
static_assert(softCursorAttributeOffset == v150SurveillanceAreas,
              "bytes 0-978 are copied to the same places");
// This key lies before the kept bytes, where old and new offsets are equal, so its two bytes can
// be replaced in place.
static_assert(MacroKeystrokeOffset(2, 2) == v150MacroWSecondKey);
// From here to the new portion fields an old byte lands keptBytesV150 lower, because the kept
// bytes give no output when they are read.
static_assert(v150SoftCursorAttribute - keptBytesV150 == softCursorAttributeOffset);
static_assert(ColourBarOffset(colourBarField::region, 1) == v150ColourBarRegions - keptBytesV150);
static_assert(PortionOffset(portionField::region, 1) == v150PortionRegions - keptBytesV150);
// The block must start exactly where the output stands when the old system-cursor toggle is read,
// as the stream only appends and cannot go back to fill a gap.
static_assert(newPortionBlock == v150SystemCursorToggle - keptBytesV150);
static_assert(PortionOffset(portionFieldCount, portionCount) + 1 == systemCursorToggleOffset);
static_assert(newPortionBytes == (portionFieldCount - firstNewPortionField + 1) * portionCount);
// Past the inserted block both shifts apply: down by the kept bytes, up by the block.
static_assert(systemCursorAttributeOffset == v150UndecodedByte - keptBytesV150 + newPortionBytes);
static_assert(activeWindowOffset == v150ActiveWindow - keptBytesV150 + newPortionBytes);
static_assert(outerProcessingOffset == v150OuterProcessingToggle - keptBytesV150 + newPortionBytes);
static_assert(windowsOffset == outerProcessingOffset + 1, "the tail follows the last 1.50 byte");
// Bytes streamed, block and tail together must fill a 2.00 record exactly.
static_assert(profileSizeV150 - keptBytesV150 + newPortionBytes + tailBytes == profileSize);

// Tells which old offsets hold a region number. Only these may be renumbered, since the same value
// elsewhere means something else and has to pass unchanged.
constexpr bool IsRegion(std::size_t offset) {
    return (offset >= v150ColourBarRegions && offset < v150ColourBarRegions + colourBarCount) ||
           (offset >= v150PortionRegions && offset < v150PortionRegions + portionCount) ||
           offset == v150ActiveWindow;
}

// What each byte of a 1.50 file gives.
enum class ByteKind : std::uint8_t {
    copied,                // itself, at the next place of layout 2.00
    headerLow,             // the low byte of the 2.00 header word
    headerHigh,            // its high byte
    macroWScan,            // the scan code of the new second key of the macro "w"
    macroWChar,            // its character code
    kept,                  // nothing yet: kept for the end
    region,                // itself, the dynamic window renumbered
    afterNewPortionFields, // the new portion-of-line fields, then itself
};

// Sorts every old offset into its kind at compile time; an offset that matches no case stays
// copied. The static_asserts above vouch for the places only while the kinds set here match them.
constexpr std::array<ByteKind, profileSizeV150> ByteKinds() {
    std::array<ByteKind, profileSizeV150> kinds{};
    for (std::size_t offset = 0; offset < kinds.size(); ++offset) {
        ByteKind kind = ByteKind::copied;
        if (offset == v150HeaderWord)
            kind = ByteKind::headerLow;
        else if (offset == v150HeaderWord + 1)
            kind = ByteKind::headerHigh;
        else if (offset == v150MacroWSecondKey)
            kind = ByteKind::macroWScan;
        else if (offset == v150MacroWSecondKey + 1)
            kind = ByteKind::macroWChar;
        else if (offset >= v150SurveillanceAreas && offset < v150SoftCursorAttribute)
            kind = ByteKind::kept;
        else if (IsRegion(offset))
            kind = ByteKind::region;
        else if (offset == v150SystemCursorToggle)
            kind = ByteKind::afterNewPortionFields;
        kinds[offset] = kind;
    }
    return kinds;
}

constexpr std::array<ByteKind, profileSizeV150> byteKinds = ByteKinds();

// Appends the block in the order of the 2.00 offsets. Each default is repeated for all portions:
// newPortionFields[7], 0x70, goes to field 16 of portions 1 to 5.
void AppendNewPortionFields(std::vector<std::uint8_t>& out) {
    std::array<std::uint8_t, newPortionBytes> block{};
    for (int field = firstNewPortionField; field <= portionFieldCount; ++field)
        for (int portion = 1; portion <= portionCount; ++portion)
            block[PortionOffset(field, portion) - newPortionBlock] =
                newPortionFields[field - firstNewPortionField];
    out.insert(out.end(), block.begin(), block.end());
}

// The kept 1.50 byte at a 1.50 offset.
std::uint8_t Kept(const ConversionStream& stream, std::size_t offsetV150) {
    // The offset must lie from v150SurveillanceAreas up to, but not including,
    // v150SoftCursorAttribute; a lower one would wrap round, being unsigned.
    return stream.kept[offsetV150 - v150SurveillanceAreas];
}

// The end of the new record, built in memory so that its fields can be set in any order. It starts
// as zeros, so an offset that no Put reaches is written as 0.
struct Tail {
    std::array<std::uint8_t, tailBytes> bytes{};
};

// Takes an offset in the whole 2.00 record, which must not be below windowsOffset.
void Put(Tail& tail, std::size_t offset, std::uint8_t value) {
    tail.bytes[offset - windowsOffset] = value;
}

// Rearranges windows 1-4 from the kept bytes and gives the others the full-screen default.
void PutWindows(const ConversionStream& stream, Tail& tail) {
    for (int coordinate = 1; coordinate <= 4; ++coordinate)
        for (int window = 1; window <= windowCount; ++window) {
            // The old layout stores four bytes per window, one window after another: coordinate 2
            // of window 3 is at v150Windows + 8 + 1.
            const std::size_t old = v150Windows + 4 * static_cast<std::size_t>(window - 1) +
                                    static_cast<std::size_t>(coordinate - 1);
            // Kept is called only for windows that 1.50 had; for later ones the old offset points
            // past the four stored windows.
            Put(tail, WindowOffset(coordinate, window),
                window <= v150WindowCount ? Kept(stream, old)
                                          : newWindowCoordinates[coordinate - 1]);
        }
}

// Looks up each old position in v150SurveillanceAreaBytes, so the old order of the bytes need not
// match the new one. Toggles go to a run of their own, apart from the fields.
void PutSurveillanceAreas(const ConversionStream& stream, Tail& tail) {
    for (int area = 1; area <= surveillanceAreaCount; ++area) {
        const SurveillanceAreaV150& old = v150SurveillanceAreaBytes[area - 1];
        Put(tail, surveillanceTogglesOffset + static_cast<std::size_t>(area - 1),
            Kept(stream, old.toggle));
        for (int field = 1; field <= static_cast<int>(old.fields.size()); ++field)
            Put(tail, SurveillanceOffset(field, area), Kept(stream, old.fields[field - 1]));
    }
}

// Needs no stream, because 1.50 has no selection tables and all values are constants.
void PutSelectionTables(Tail& tail) {
    for (int table = 1; table <= selectionTableCount; ++table) {
        Put(tail, selectionTogglesOffset + static_cast<std::size_t>(table - 1), newSelectionToggle);
        for (int field = 1; field <= selectionTableFieldCount; ++field)
            Put(tail, SelectionTableOffset(field, table), newSelectionTables[table - 1][field - 1]);
    }
}

void PutAdjustments(Tail& tail) {
    Put(tail, movementAreaOffset, newMovementArea);
    Put(tail, movementLevelOffset, newMovementLevel);
    Put(tail, automaticReadingOffset, newAutomaticReading);
    Put(tail, stopControlOffset, newStopControl);
    Put(tail, temporizationOffset, newTemporization);
    for (int i = 0; i < controlAreaCount; ++i)
        Put(tail, controlAreaOffset + static_cast<std::size_t>(i), newControlArea[i]);
}

} // namespace

// Depends on bytes arriving in file order from offset 0, as the position alone decides what a byte
// becomes. One call appends nothing, one byte, or 81 bytes at the system-cursor toggle.
void ConvertNextByte(ConversionStream& stream, std::uint8_t byte, std::vector<std::uint8_t>& out) {
    // Counts surplus bytes too, so that ConversionComplete turns false for a file that is too
    // long.
    const std::size_t offset = stream.offset++;
    if (offset >= profileSizeV150)
        return;
    // Makes room for a whole new record once, on the first byte, to spare repeated growth.
    if (offset == 0)
        out.reserve(out.size() + profileSize);
    switch (byteKinds[offset]) {
    case ByteKind::headerLow:
        // The old header byte is dropped; the new word is written low byte first, the high byte
        // following at the next offset.
        out.push_back(static_cast<std::uint8_t>(profileHeaderWord & 0xFF));
        break;
    case ByteKind::headerHigh:
        out.push_back(static_cast<std::uint8_t>(profileHeaderWord >> 8));
        break;
    case ByteKind::macroWScan:
        out.push_back(newMacroWSecondKeyScan);
        break;
    case ByteKind::macroWChar:
        out.push_back(newMacroWSecondKeyChar);
        break;
    case ByteKind::kept:
        stream.kept[offset - v150SurveillanceAreas] = byte;
        break;
    case ByteKind::region:
        // An old 5 becomes 9, while a 3 stays 3.
        out.push_back(byte == v150DynamicWindowRegion ? dynamicWindowRegion : byte);
        break;
    case ByteKind::afterNewPortionFields:
        // The block has to go out before the toggle, which follows it in layout 2.00.
        AppendNewPortionFields(out);
        out.push_back(byte);
        break;
    case ByteKind::copied:
        out.push_back(byte);
        break;
    }
}

// Call this once, after ConversionComplete holds: the kept bytes are read without a check, and
// those not yet received would go out as 0. The stream is left unchanged, so a second call would
// append the tail again.
void FinishConversion(const ConversionStream& stream, std::vector<std::uint8_t>& out) {
    // Monitor markers and the bytes after them stay 0.
    Tail tail;
    PutWindows(stream, tail);
    PutSurveillanceAreas(stream, tail);
    PutSelectionTables(tail);
    PutAdjustments(tail);
    out.insert(out.end(), tail.bytes.begin(), tail.bytes.end());
}

} // namespace tmbcnv20

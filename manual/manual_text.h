// The manual in memory: the contents with the heading line of each chapter
// file, and the text of the chapters as one list of lines (the whole manual
// when memory allows, else one chapter file at a time), with the links from
// contents lines to the lines they lead to.
#pragma once

#include "manual/growing_blocks.h"
#include "manual/manual_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tmbdoc {

inline constexpr std::size_t manualLineWidth = 80;

// A text of at most N characters kept in the record itself, so that a
// contents line takes a fixed amount of memory whatever the file holds.
template <std::size_t N> struct ShortText {
    std::uint8_t length = 0;
    std::array<char, N> chars{};
};

template <std::size_t N> std::string_view View(const ShortText<N>& text) {
    return std::string_view(text.chars.data(), text.length);
}

// Keeps the first N characters of the text.
template <std::size_t N> void Assign(ShortText<N>& text, std::string_view value) {
    const std::size_t length = std::min(value.size(), N);
    std::copy_n(value.begin(), length, text.chars.begin());
    text.length = static_cast<std::uint8_t>(length);
}

// The text of a line of the manual: its characters are kept in the manual's
// text store, not in the line's record. Packed, so that the fields after it
// in a line's record take the room a pointer's alignment would leave.
struct [[gnu::packed]] StoredText {
    const char* chars;
    std::uint8_t length;
};

inline std::string_view View(StoredText text) {
    return std::string_view(text.chars, text.length);
}

// The label of the file a line came from, as the file's entry in the table.
struct FileLabel {
    std::uint8_t file;
};

inline std::string_view View(FileLabel label) {
    return ManualFileTable[label.file].label;
}

// Every field is set when the line is appended: the blocks of lines are
// taken from the host as they are, not cleared first.
struct TextLine {
    TextLine* prev;
    TextLine* next;
    StoredText text;      // at most 80 characters
    std::uint16_t lineNo; // 1-based, within its file
    FileLabel label;
};
// The records of a whole manual are written at start: the fewer bytes each
// takes, the fewer pages the host makes for them.
static_assert(sizeof(TextLine) == 32);

// What one text line counts of the free heap memory, whatever it takes here.
inline constexpr std::uint32_t textLineBytes = 102;

struct ContentsLine {
    std::uint8_t chapter = 0; // 0, or the chapter file (1 to 20) it belongs to
    ShortText<manualLineWidth> text;
    ShortText<manualLineWidth> key; // MatchKey of the text, made once
    TextLine* firstLine = nullptr;
};

inline constexpr std::uint16_t maxContentsLines = 550;
// loadedFile: 0, no text loaded; 1 to 20, that file alone; or all of them.
inline constexpr std::uint8_t wholeManualLoaded = 255;

// The manual of one run of the reader. It owns its text lines and releases
// them when it goes.
struct ManualText {
    ManualText() = default;
    ManualText(const ManualText&) = delete;
    ManualText& operator=(const ManualText&) = delete;
    ~ManualText();

    // The directory of the manual files: empty (the current directory) or a
    // directory name followed by a backslash.
    std::string docDir;
    // Lines 1 to 550 (index 0 is not used), made when the contents is read.
    std::vector<ContentsLine> contents;
    std::uint16_t contentsLineCount = 0;
    // Entry k (1 to 20): the contents line of the heading of file k, 0 while
    // it has not been recognised (index 0 is not used).
    std::array<std::uint16_t, chapterFileCount + 1> headingLine{};

    TextLine* textHead = nullptr;
    TextLine* textTail = nullptr;
    // Where the lines live: line records and their characters, kept from
    // one load to the next.
    GrowingBlocks<TextLine, 64, 16384> lineRecords;
    GrowingBlocks<char, 4096, 1024 * 1024> lineChars;
    std::size_t linesHeld = 0;

    // Set once at start from the free heap memory.
    std::uint16_t maxTextLines = 0;
    bool wholeManual = false;
    bool allLoaded = false;
    std::uint8_t loadedFile = 0;
};

// docDir followed by the file name of entry k.
std::string ManualPath(const ManualText& manual, std::size_t k);

// More free memory than this loads the whole manual at once.
inline constexpr std::uint32_t wholeManualThreshold = 612000;

// maxTextLines and wholeManual from the free heap memory; nothing loaded.
void ReckonMemory(ManualText& manual);

// The text cut to 80 characters, without its spaces, in capitals.
std::string MatchKey(std::string_view text);
void MakeMatchKey(std::string_view text, ShortText<manualLineWidth>& key);
// Whether the match key of the text is key, compared in place.
bool KeyIs(std::string_view text, std::string_view key);
// Reads the contents and recognises the headings; false when the contents
// file cannot be opened.
bool LoadContents(ManualText& manual);
// Appends the lines of file k to the text and links the contents lines from
// contentsPos on to them.
void LoadChapterText(ManualText& manual, std::uint8_t k, std::uint16_t& contentsPos,
                     std::uint16_t& lineTotal);
// Loads every chapter file when wholeManual is true.
void LoadWholeManual(ManualText& manual);
// Makes sure the lines of file k are in the text.
void EnsureChapterLoaded(ManualText& manual, std::uint8_t k);
// Room for the lines of files of that many bytes in all (a line takes at
// least a byte of its file), made at once before the first of them is
// appended; more lines than that are given room as they come.
void ReserveText(ManualText& manual, std::uint64_t fileBytes);
// Releases every text line; no contents line is left linked.
void FreeText(ManualText& manual);
// A new line at the tail of the text, of the first 80 characters of text,
// line lineNo of file k.
TextLine* AppendTextLine(ManualText& manual, std::string_view text, std::uint8_t k,
                         std::uint16_t lineNo);

// Whether two lines came from the same file; the first and last line of a
// line's file.
bool SameFile(const TextLine& a, const TextLine& b);
bool FirstOfFile(const TextLine& line);
bool LastOfFile(const TextLine& line);

} // namespace tmbdoc

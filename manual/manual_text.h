// The manual in memory: the contents with the heading line of each chapter
// file, and the text of the chapters as one list of lines (the whole manual
// when memory allows, else one chapter file at a time), with the links from
// contents lines to the lines they lead to.
#pragma once

#include "manual/manual_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tmbdoc {

inline constexpr std::size_t manualLineWidth = 80;

// A text of at most N characters kept in the record itself, so that a line
// takes a fixed amount of memory whatever the file holds.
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

struct TextLine {
    std::uint16_t lineNo = 0;        // 1-based, within its file
    ShortText<maxLabelLength> label; // the label of the file it came from
    ShortText<manualLineWidth> text;
    TextLine* prev = nullptr;
    TextLine* next = nullptr;
};

// What one text line counts of the free heap memory, whatever it takes here.
inline constexpr std::uint32_t textLineBytes = 102;

struct ContentsLine {
    std::uint8_t chapter = 0; // 0, or the chapter file (1 to 20) it belongs to
    ShortText<manualLineWidth> text;
    TextLine* firstLine = nullptr;
};

inline constexpr std::uint16_t maxContentsLines = 550;
// Lines 1 to 550 (index 0 is not used).
extern std::array<ContentsLine, maxContentsLines + 1> contents;
extern std::uint16_t contentsLineCount;
// Entry k (1 to 20): the contents line of the heading of file k, 0 while it
// has not been recognised (index 0 is not used).
extern std::array<std::uint16_t, chapterFileCount + 1> headingLine;

extern TextLine* textHead;
extern TextLine* textTail;

// Set once at start from the free heap memory.
extern std::uint16_t maxTextLines;
extern bool wholeManual;
extern bool allLoaded;
// 0: no text loaded; 1 to 20: that file alone; wholeManualLoaded: all.
extern std::uint8_t loadedFile;
inline constexpr std::uint8_t wholeManualLoaded = 255;

// More free memory than this loads the whole manual at once.
inline constexpr std::uint32_t wholeManualThreshold = 612000;

// maxTextLines and wholeManual from the free heap memory; nothing loaded.
void ReckonMemory();

// The text cut to 80 characters, without its spaces, in capitals.
std::string MatchKey(std::string_view text);
// Reads the contents and recognises the headings; false when the contents
// file cannot be opened.
bool LoadContents();
// Appends the lines of file k to the text and links the contents lines from
// contentsPos on to them.
void LoadChapterText(std::uint8_t k, std::uint16_t& contentsPos, std::uint16_t& lineTotal);
// Loads every chapter file when wholeManual is true.
void LoadWholeManual();
// Makes sure the lines of file k are in the text.
void EnsureChapterLoaded(std::uint8_t k);
// Releases every text line; no contents line is left linked.
void FreeText();
// A new line at the tail of the text.
TextLine* AppendTextLine();

// Whether two lines came from the same file; the first and last line of a
// line's file.
bool SameFile(const TextLine& a, const TextLine& b);
bool FirstOfFile(const TextLine& line);
bool LastOfFile(const TextLine& line);

} // namespace tmbdoc

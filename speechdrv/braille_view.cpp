/*
 * Keeps a bounded history of texts and works out which slice of one of them fills the display.
 * Show and Echo add text and make the newest entry current, Press moves through it or to a
 * neighbour, and Window renders the result. Both go through Offset, because offset_ is out of date
 * while atEnd_ is set. There is no locking here; BrlapiOutput calls it under its mutex.
 */
#include "speechdrv/braille_view.h"

#include "platform/code_page.h"

namespace tmbspeak {

namespace {

// The first character of the last window of a text.
std::size_t LastWindow(std::size_t length, std::size_t width) {
    // Windows start at multiples of width: with 40 cells, length 85 gives 80, and length 80 gives
    // 40 rather than a blank window.
    return length == 0 ? 0 : (length - 1) / width * width;
}

} // namespace

void BrailleView::Add(Text text) {
    history_.push_back(std::move(text));
    if (history_.size() > brailleHistory)
        history_.pop_front();
    // Set after the trim, which shifts the indices.
    current_ = history_.size() - 1;
    offset_ = 0;
    atEnd_ = false;
}

void BrailleView::Show(const std::string& cp850) {
    Add({cp850, false});
}

void BrailleView::Echo(std::uint8_t character) {
    // Tests the newest entry, not the one being read, so an echo also brings the reader back from
    // older texts.
    if (history_.empty() || !history_.back().built)
        Add({"", true});
    history_.back().cp850 += static_cast<char>(character);
    current_ = history_.size() - 1;
    atEnd_ = true;
}

std::size_t BrailleView::Offset(std::size_t width) const {
    if (history_.empty() || width == 0)
        return 0;
    return atEnd_ ? LastWindow(history_[current_].cp850.size(), width) : offset_;
}

bool BrailleView::Press(BrailleKey key, std::size_t width) {
    if (history_.empty() || width == 0)
        return false;
    std::size_t offset = Offset(width);
    std::size_t length = history_[current_].cp850.size();
    switch (key) {
    case BrailleKey::panLeft:
        if (offset == 0)
            return false;
        // The offset need not be a multiple of the width if the display's size changed; stopping
        // at 0 avoids unsigned wraparound.
        offset_ = offset >= width ? offset - width : 0;
        break;
    case BrailleKey::panRight:
        if (offset + width >= length)
            return false;
        offset_ = offset + width;
        break;
    case BrailleKey::lineUp:
        if (current_ == 0)
            return false;
        --current_;
        offset_ = 0;
        break;
    case BrailleKey::lineDown:
        if (current_ + 1 >= history_.size())
            return false;
        ++current_;
        offset_ = 0;
        break;
    }
    // Reached only after a real move; a refused key leaves the window following the end.
    atEnd_ = false;
    return true;
}

std::string BrailleView::Window(std::size_t width) const {
    std::string cells;
    std::size_t offset = Offset(width);
    const std::string empty;
    const std::string& text = history_.empty() ? empty : history_[current_].cp850;
    for (std::size_t i = offset; i < offset + width; ++i) {
        auto byte = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{' '};
        if (byte < 0x20 || byte == 0x7F)
            byte = ' ';
        cells += platform::Cp850ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    }
    return cells;
}

} // namespace tmbspeak

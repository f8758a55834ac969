// Times the reader's procedures on one text: the counting pass, the opening
// up to page 1 (counting and building the window), End (the last page) and
// the jump back to page 1, and prints the peak resident memory.
//
// Usage: textread_bench FILE   (a DOS path; run with standard input not a
// terminal, so that the console stays headless)
#include "platform/memory.h"
#include "textread/text_pages.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

using namespace tmbtexte;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: textread_bench FILE\n");
        return 2;
    }
    ReaderState reader;
    reader.textName = argv[1];
    const long startKiB = PeakResidentKiB();

    const auto t0 = Clock::now();
    reader.totalPages = CountPages(reader);
    const auto t1 = Clock::now();
    BuildPages(reader);
    reader.window.current = reader.window.head;
    const auto t2 = Clock::now();
    if (reader.totalPages == 0) {
        std::fprintf(stderr, "the text has no page\n");
        return 1;
    }
    GoToPage(reader, reader.totalPages);
    const auto t3 = Clock::now();
    const bool atEnd = reader.window.current->number == reader.totalPages;
    GoToPage(reader, 1);
    const auto t4 = Clock::now();
    const bool atStart = reader.window.current->number == 1;

    std::printf("pages                 %u\n", reader.totalPages);
    std::printf("window                %u pages (capacity %u, %zu bytes a page)\n",
                reader.window.windowSize, reader.capacity, sizeof(PageRecord));
    std::printf("counting pass         %.3f s\n", Seconds(t0, t1));
    std::printf("open up to page 1     %.3f s\n", Seconds(t0, t2));
    const std::string endLabel = "End (page " + std::to_string(reader.totalPages) + ")";
    std::printf("%-22s%.3f s%s\n", endLabel.c_str(), Seconds(t2, t3), atEnd ? "" : "  WRONG PAGE");
    std::printf("back to page 1        %.3f s%s\n", Seconds(t3, t4), atStart ? "" : "  WRONG PAGE");
    std::printf("opens of the file     %u\n", reader.textReadCounts.opens);
    std::printf("lines read            %llu\n",
                static_cast<unsigned long long>(reader.textReadCounts.lines));
    std::printf("peak resident memory  %ld KiB (%ld KiB at start)\n", PeakResidentKiB(), startKiB);
    // One line for scripts: open is the counting pass and the window up to
    // page 1, end the time from the start to the last page shown.
    std::printf("figures: open_s=%.3f end_s=%.3f back_s=%.3f peak_kib=%ld\n", Seconds(t0, t2),
                Seconds(t0, t3), Seconds(t3, t4), PeakResidentKiB());
    CloseText(reader);
    return atEnd && atStart ? 0 : 1;
}

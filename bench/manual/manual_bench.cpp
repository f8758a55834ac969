// The manual reader's procedures on a large manual: the start-up up to the
// moment the first contents line is spoken (free-memory figure, contents,
// and in whole-manual mode the whole text), the opening of a chapter at its
// last section, the lines held and the peak resident memory.
//
//   manual_bench make DIR LINES   writes a manual of about LINES lines in DIR
//   manual_bench run             reads the manual of the current directory
//
// Run it with standard input not a terminal, so that the console stays
// headless; TIMBRALE_HEAP chooses the mode as for tmbdoc.
#include "manual/manual_text.h"
#include "platform/memory.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int sectionsPerChapter = 20;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string Heading(std::size_t k) {
    if (k <= 8) {
        static const char* numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
        return std::string("CHAPTER ") + numerals[k - 1];
    }
    if (k <= 12)
        return std::string("ANNEX ") + std::string(tmbdoc::ManualFileTable[k].label);
    return "SYNTHESIZER DRIVER NUMBER " + std::string(tmbdoc::ManualFileTable[k].label);
}

// 20 chapter files of lines/20 lines, each with 20 sections spread evenly.
int Make(const std::filesystem::path& dir, long lines) {
    std::filesystem::create_directories(dir);
    const long perFile = std::max(lines / 20, long(sectionsPerChapter + 1));
    std::ofstream contents(dir / "timbral0.txt", std::ios::binary);
    contents << "A MANUAL OF " << lines << " LINES\r\n\r\n";
    for (std::size_t k = 1; k <= 20; ++k) {
        const std::string heading = Heading(k) + ": PART " + std::to_string(k);
        contents << heading << "\r\n";
        std::ofstream file(dir / std::string(tmbdoc::ManualFileTable[k].fileName),
                           std::ios::binary);
        file << heading << "\r\n";
        const long step = (perFile - 1) / sectionsPerChapter;
        for (long i = 1; i < perFile; ++i) {
            if (i % step == 0 && i / step <= sectionsPerChapter) {
                const std::string section = std::to_string(k) + "." + std::to_string(i / step) +
                                            " Section of part " + std::to_string(k);
                contents << "   " << section << "\r\n";
                file << section << "\r\n";
            } else {
                file << "Line " << i << " of part " << k
                     << ": the text of the manual, as long as a line of prose.\r\n";
            }
        }
        contents << "\r\n";
    }
    return 0;
}

int Run() {
    tmbdoc::ManualText manual;
    const long startKiB = PeakResidentKiB();
    const std::uint32_t freeHeap = platform::FreeHeap();
    const auto t0 = Clock::now();
    tmbdoc::ReckonMemory(manual);
    if (!tmbdoc::FileExists(tmbdoc::ManualPath(manual, 0)) || !tmbdoc::LoadContents(manual)) {
        std::fprintf(stderr, "no manual in the current directory\n");
        return 1;
    }
    tmbdoc::LoadWholeManual(manual);
    const auto t1 = Clock::now();
    std::size_t held = 0;
    for (const tmbdoc::TextLine* line = manual.textHead; line; line = line->next)
        ++held;

    // The last section of the last chapter: the last entry of the contents.
    std::uint16_t last = manual.contentsLineCount;
    while (last > 1 && manual.contents[last].chapter == 0)
        --last;
    const std::uint8_t k = manual.contents[last].chapter;
    const auto t2 = Clock::now();
    tmbdoc::EnsureChapterLoaded(manual, k);
    const tmbdoc::TextLine* opened = manual.contents[last].firstLine;
    const auto t3 = Clock::now();
    if (!held)
        for (const tmbdoc::TextLine* line = manual.textHead; line; line = line->next)
            ++held;

    std::printf("mode                        %s\n",
                manual.wholeManual ? "whole manual" : "one chapter at a time");
    std::printf("free heap                   %u bytes, maxTextLines %u\n", freeHeap,
                manual.maxTextLines);
    std::printf("start-up to the first line  %.1f ms\n", Milliseconds(t0, t1));
    std::printf("open at the last section    %.1f ms (contents line %u, %s)\n",
                Milliseconds(t2, t3), last,
                opened ? "linked" : "not held: beyond maxTextLines, Enter rings");
    std::printf("lines held                  %zu (%zu bytes a line here)\n", held,
                sizeof(tmbdoc::TextLine));
    std::printf("peak resident memory        %ld KiB (%ld KiB at start)\n", PeakResidentKiB(),
                startKiB);
    tmbdoc::FreeText(manual);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 4)
        return Make(argv[2], std::stol(argv[3]));
    if (mode == "run" && argc == 2)
        return Run();
    std::fprintf(stderr, "usage: manual_bench make DIR LINES | manual_bench run\n");
    return 2;
}

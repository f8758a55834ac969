// tmbdicnv_bench NAME: the four steps of the converter on NAME.DIC, then one
// line of figures: seconds per step, key reads, exchanges, deepest nesting
// of the sort and the peak resident memory.
#include "dict/conversion_steps.h"
#include "dict/record_sort.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

using namespace tmbdicnv;

// Only the call of the step lies between the two clock readings. A step that fails says so through
// state.conversionOk, not through this figure, so the caller looks at the state before it starts
// the next one.
double Seconds(void (*step)(ConversionState&, const std::string&), ConversionState& state,
               const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    step(state, name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tmbdicnv_bench NAME\n");
        return 2;
    }
    const std::string name = argv[1];
    ConversionState state;
    // Set before the first step because each guard below reads it: should a step leave it false,
    // the steps after it are skipped and main ends with 1 and no line of figures.
    state.conversionOk = true;
    const double create = Seconds(CreateTempFile, state, name);
    const double sort = state.conversionOk ? Seconds(SortTempFile, state, name) : 0;
    const double build = state.conversionOk ? Seconds(BuildDictionaryFile, state, name) : 0;
    const double remove = state.conversionOk ? Seconds(DeleteTempFile, state, name) : 0;
    if (!state.conversionOk) {
        std::fprintf(stderr, "tmbdicnv_bench: a step failed\n");
        return 1;
    }
    // RUSAGE_SELF covers the process since its start, so the peak is the highest over the four
    // steps together. Linux gives ru_maxrss in KiB, as the label says.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("create_s=%.3f sort_s=%.3f build_s=%.3f delete_s=%.3f key_reads=%llu "
                "exchanges=%llu deepest=%d peak_rss_kib=%ld\n",
                create, sort, build, remove,
                static_cast<unsigned long long>(state.sortCounters.keyReads),
                static_cast<unsigned long long>(state.sortCounters.exchanges),
                state.sortCounters.deepestLevel, usage.ru_maxrss);
    return 0;
}

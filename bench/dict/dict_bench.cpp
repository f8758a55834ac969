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

double Seconds(void (*step)(const std::string&), const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    step(name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tmbdicnv_bench NAME\n");
        return 2;
    }
    const std::string name = argv[1];
    conversionOk = true;
    sortCounters = {};
    const double create = Seconds(CreateTempFile, name);
    const double sort = conversionOk ? Seconds(SortTempFile, name) : 0;
    const double build = conversionOk ? Seconds(BuildDictionaryFile, name) : 0;
    const double remove = conversionOk ? Seconds(DeleteTempFile, name) : 0;
    if (!conversionOk) {
        std::fprintf(stderr, "tmbdicnv_bench: a step failed\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("create_s=%.3f sort_s=%.3f build_s=%.3f delete_s=%.3f key_reads=%llu "
                "exchanges=%llu deepest=%d peak_rss_kib=%ld\n",
                create, sort, build, remove, static_cast<unsigned long long>(sortCounters.keyReads),
                static_cast<unsigned long long>(sortCounters.exchanges), sortCounters.deepestLevel,
                usage.ru_maxrss);
    return 0;
}

#include "speechdrv/option_ranges.h"

#include <optional>

namespace tmbspeak {

namespace {

struct ValueRange {
    int least;
    int most;
    const char* unit; // what the number counts, "" for none
};

struct EngineRanges {
    EngineKind kind;
    const char* name;
    ValueRange rate;
    ValueRange pitch;
};

// espeak: its own scales; speechd: speech-dispatcher's; none: the pace its
// silence keeps (the pitch is kept to espeak's range, unused).
constexpr EngineRanges engineRanges[] = {
    {EngineKind::espeak, "espeak", {80, 450, " words a minute"}, {0, 100, ""}},
    {EngineKind::speechd, "speechd", {-100, 100, ""}, {-100, 100, ""}},
    {EngineKind::none, "none", {20, 2000, " words a minute"}, {0, 100, ""}},
};

bool InRange(const char* option, const std::optional<int>& value, const ValueRange& range,
             const char* engine, std::string& error) {
    if (!value || (*value >= range.least && *value <= range.most))
        return true;
    error = std::string(option) + " takes " + std::to_string(range.least) + " to " +
            std::to_string(range.most) + range.unit + " with --engine " + engine + ", not " +
            std::to_string(*value);
    return false;
}

} // namespace

bool CheckOptionRanges(const Options& options, std::string& error) {
    for (const EngineRanges& ranges : engineRanges)
        if (ranges.kind == options.engine.kind)
            return InRange("--rate", options.engine.rate, ranges.rate, ranges.name, error) &&
                   InRange("--pitch", options.engine.pitch, ranges.pitch, ranges.name, error);
    return true;
}

} // namespace tmbspeak

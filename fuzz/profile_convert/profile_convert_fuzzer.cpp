// The profile converter on any bytes, streamed as the converter streams the
// old file: a file of exactly 1133 bytes gives a profile of 1400 bytes whose
// every byte comes from where the layouts say, and whose report is produced;
// any other size is no 1.50 profile.
#include "convert/conversion_stream.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/report_check.h"
#include "profile/profile_record.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace tmbcnv20;

namespace {

using fuzzsupport::Require;

// A region value of layout 1.50 in layout 2.00: the dynamic window 5 becomes 9.
std::uint8_t Region(std::uint8_t value) {
    return value == 5 ? 9 : value;
}

// Where byte i of the new profile comes from: the old byte at `from`, a
// region value when `region`, or nothing for the fixed bytes new in layout
// 2.00 (`fixed`).
struct Origin {
    bool fixed = true;
    bool region = false;
    std::size_t from = 0;
};

constexpr Origin Copied(std::size_t from, bool region = false) {
    return {false, region, from};
}

constexpr Origin OriginOf(std::size_t i) {
    if (i <= 1)
        return {}; // the header word
    if (i == 36 || i == 37)
        return {}; // the second keystroke of the macro "w"
    if (i <= 978)
        return Copied(i);
    if (i <= 1096) { // soft cursor to portion-of-line field 8, from 1011
        const std::size_t from = i + 32;
        return Copied(from, (from >= 1044 && from <= 1048) || (from >= 1119 && from <= 1123));
    }
    if (i <= 1176)
        return {};   // portion-of-line fields 9-24
    if (i <= 1180) { // system cursor toggle to outer processing, from 1129
        const std::size_t from = i - 48;
        return Copied(from, from == 1131);
    }
    if (i <= 1212) { // windows field by field: co-ordinate c of window w
        const std::size_t c = (i - 1181) / 8, w = (i - 1181) % 8;
        if (w >= 4)
            return {};
        return Copied(995 + 4 * w + c);
    }
    if (i <= 1228) { // surveillance areas field by field, area 1 then 2
        constexpr std::size_t area1[8] = {979, 980, 984, 985, 981, 982, 983, 986};
        constexpr std::size_t area2[8] = {987, 994, 992, 993, 988, 989, 990, 991};
        const std::size_t field = (i - 1213) / 2;
        return Copied((i - 1213) % 2 == 0 ? area1[field] : area2[field]);
    }
    return {}; // selection tables, adjustments, markers, the tail
}

constexpr std::array<Origin, profileSize> Origins() {
    std::array<Origin, profileSize> origins{};
    for (std::size_t i = 0; i < profileSize; ++i)
        origins[i] = OriginOf(i);
    return origins;
}
constexpr std::array<Origin, profileSize> origins = Origins();

std::vector<std::uint8_t> Convert(const std::vector<std::uint8_t>& old, bool& complete) {
    ConversionStream stream;
    std::vector<std::uint8_t> out;
    for (std::uint8_t byte : old)
        ConvertNextByte(stream, byte, out);
    Require(out.size() <= profileSize, "the stream never gives more than a profile");
    complete = ConversionComplete(stream);
    if (complete)
        FinishConversion(stream, out);
    return out;
}

// The conversion of 1133 zero bytes: the fixed bytes of every conversion.
const std::vector<std::uint8_t>& ZeroConversion() {
    static const std::vector<std::uint8_t> zero = [] {
        bool complete = false;
        return Convert(std::vector<std::uint8_t>(profile::profileSizeV150), complete);
    }();
    return zero;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> old(data, data + size);
    bool complete = false;
    const std::vector<std::uint8_t> out = Convert(old, complete);
    Require(complete == (size == profile::profileSizeV150), "only 1133 bytes are a 1.50 profile");
    if (!complete)
        return 0;

    Require(out.size() == profileSize, "a converted profile is 1400 bytes");
    Require(out[0] == 0x76 && out[1] == 0x05, "the header word of layout 2.00");
    const std::vector<std::uint8_t>& zero = ZeroConversion();
    for (std::size_t i = 0; i < profileSize; ++i) {
        const Origin& origin = origins[i];
        const std::uint8_t expected = origin.fixed    ? zero[i]
                                      : origin.region ? Region(old[origin.from])
                                                      : old[origin.from];
        Require(out[i] == expected, "each byte from its place in the old profile",
                [&] { return std::string("offset " + std::to_string(i)); });
    }

    ProfileRecord record;
    std::copy(out.begin(), out.end(), record.bytes.begin());
    fuzzsupport::CheckWholeReport(record, "CONVERTI");
    return 0;
}

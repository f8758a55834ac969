// The dictionary converter's steps on a small source of any bytes, on a
// drive held in memory: one record per source line, in source order; the sort
// leaves the records that a plain in-memory copy of the same partition
// exchange leaves (nesting into the first part first), which is a permutation
// of them in key order; and the dictionary file holds them as its format
// says. The temporary file is gone at the end.
#include "dict/conversion_steps.h"
#include "dict/entry_record.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/text_model.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace tmbdicnv;

namespace {

using fuzzsupport::Require;

constexpr std::size_t maxLines = 64;

// The records of a file's bytes, in place: record r at r * entryRecordSize.
struct RecordBytes {
    std::string bytes;
    std::size_t count = 0;
    const std::uint8_t* At(std::size_t r) const {
        return reinterpret_cast<const std::uint8_t*>(bytes.data()) + r * entryRecordSize;
    }
};

RecordBytes ReadRecords(const fuzzsupport::MemoryDriveRun& drive, const std::string& path) {
    RecordBytes records{drive.Read(path), 0};
    Require(records.bytes.size() % entryRecordSize == 0, "the temporary file holds whole records");
    records.count = records.bytes.size() / entryRecordSize;
    return records;
}

bool SameRecord(const std::uint8_t* record, const EntryRecord& expected) {
    return std::equal(expected.begin(), expected.end(), record);
}

// Key a before key b: unsigned bytes, a proper beginning first.
bool ModelBefore(const std::uint8_t* a, const std::uint8_t* b) {
    return std::lexicographical_compare(a + keyOffset, a + keyOffset + a[keyLengthOffset],
                                        b + keyOffset, b + keyOffset + b[keyLengthOffset]);
}

// The partition exchange of the converter, nesting into lo..j first and then
// into i..hi, as the procedure is written, on an index of the records: each
// exchange swaps two entries of it, so that order[k] is the record the
// procedure leaves at place k.
void ModelSort(std::vector<const std::uint8_t*>& order, std::int32_t lo, std::int32_t hi) {
    const auto key = [&](std::int32_t r) { return order[static_cast<std::size_t>(r)]; };
    const std::uint8_t* const pivot = key(lo + (hi - lo) / 2);
    std::int32_t i = lo, j = hi;
    do {
        while (ModelBefore(key(i), pivot))
            ++i;
        while (ModelBefore(pivot, key(j)))
            --j;
        if (i <= j) {
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        ModelSort(order, lo, j);
    if (i < hi)
        ModelSort(order, i, hi);
}

void AppendText(std::string& bytes, const std::uint8_t* record, std::size_t lengthOffset) {
    bytes.append(reinterpret_cast<const char*>(record + lengthOffset + 1), record[lengthOffset]);
}

// The dictionary file: key, 00h, value, FFh for each entry; 0Dh after each
// group of entries of the same first key byte.
std::string ModelDictionary(const RecordBytes& records) {
    std::string bytes;
    for (std::size_t r = 0; r < records.count; ++r) {
        if (r > 0 && records.At(r)[keyOffset] != records.At(r - 1)[keyOffset])
            bytes += '\x0D';
        AppendText(bytes, records.At(r), keyLengthOffset);
        bytes += '\x00';
        AppendText(bytes, records.At(r), valueLengthOffset);
        bytes += '\xFF';
    }
    bytes += '\x0D';
    return bytes;
}

void Step(void (*step)(ConversionState&, const std::string&), ConversionState& state,
          const char* what) {
    state.conversionOk = true;
    step(state, "FUZZ");
    Require(state.conversionOk, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source = fuzzsupport::AsText(data, size);
    const std::vector<std::string> lines = fuzzsupport::TextLines(source);
    if (lines.size() > maxLines)
        return -1; // a small source only
    const fuzzsupport::MemoryDriveRun drive;
    drive->MakeFile("FUZZ.DIC", std::string(source));
    ConversionState state;

    Step(CreateTempFile, state, "the temporary file is made");
    const RecordBytes records = ReadRecords(drive, "FUZZ.TPR");
    Require(records.count == lines.size(), "one record per source line");
    for (std::size_t r = 0; r < records.count; ++r)
        Require(SameRecord(records.At(r), MakeEntryRecord(lines[r])),
                "each line's record in source order",
                [&] { return "line " + std::to_string(r + 1); });

    Step(SortTempFile, state, "the temporary file is sorted");
    const RecordBytes sorted = ReadRecords(drive, "FUZZ.TPR");
    Require(sorted.count == records.count, "the sort keeps every record");
    std::vector<const std::uint8_t*> order(records.count);
    for (std::size_t r = 0; r < records.count; ++r)
        order[r] = records.At(r);
    if (records.count >= 2)
        ModelSort(order, 0, static_cast<std::int32_t>(records.count - 1));
    for (std::size_t r = 0; r < sorted.count; ++r)
        Require(std::equal(order[r], order[r] + entryRecordSize, sorted.At(r)),
                "the records where the procedure leaves them",
                [&] { return "record " + std::to_string(r); });
    for (std::size_t r = 1; r < sorted.count; ++r)
        Require(!ModelBefore(sorted.At(r), sorted.At(r - 1)), "the records in key order",
                [&] { return "record " + std::to_string(r); });

    Step(BuildDictionaryFile, state, "the dictionary file is made");
    Require(drive.Read("FUZZ----.DTN") == ModelDictionary(sorted),
            "the dictionary file holds the sorted entries");

    Step(DeleteTempFile, state, "the temporary file is deleted");
    Require(!drive.Holds("FUZZ.TPR"), "no temporary file is left");
    return 0;
}

// The dictionary converter's steps on a small source of any bytes, on a
// drive held in memory: one record per source line, in source order; the sort
// leaves the records that a plain in-memory copy of the same partition
// exchange leaves (nesting into the first part first), which is a permutation
// of them in key order; and the dictionary file holds them as its format
// says. The temporary file is gone at the end.
#include "dict/conversion_steps.h"
#include "dict/entry_record.h"
#include "dict/record_sort.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/text_model.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace tmbdicnv;

namespace {

using fuzzsupport::Require;

constexpr std::size_t maxLines = 64;

std::vector<EntryRecord> ReadRecords(const fuzzsupport::MemoryDriveRun& drive,
                                     const std::string& path) {
    const std::string bytes = drive.Read(path);
    Require(bytes.size() % entryRecordSize == 0, "the temporary file holds whole records");
    std::vector<EntryRecord> records(bytes.size() / entryRecordSize);
    for (std::size_t r = 0; r < records.size(); ++r)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(r * entryRecordSize),
                    entryRecordSize, records[r].begin());
    return records;
}

// The partition exchange of the converter, on records in memory, nesting into
// lo..j first and then into i..hi, as the procedure is written.
void ModelSort(std::vector<EntryRecord>& records, std::int32_t lo, std::int32_t hi) {
    const auto key = [&](std::int32_t r) {
        return RecordKey(records[static_cast<std::size_t>(r)]);
    };
    const std::string pivot = key(lo + (hi - lo) / 2);
    std::int32_t i = lo, j = hi;
    do {
        while (KeyBefore(key(i), pivot))
            ++i;
        while (KeyBefore(pivot, key(j)))
            --j;
        if (i <= j) {
            std::swap(records[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j)
        ModelSort(records, lo, j);
    if (i < hi)
        ModelSort(records, i, hi);
}

// The dictionary file: key, 00h, value, FFh for each entry; 0Dh after each
// group of entries of the same first key byte.
std::string ModelDictionary(const std::vector<EntryRecord>& records) {
    std::string bytes;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r > 0 && records[r][keyOffset] != records[r - 1][keyOffset])
            bytes += '\x0D';
        bytes += RecordKey(records[r]);
        bytes += '\x00';
        bytes += RecordValue(records[r]);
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
    std::vector<EntryRecord> records = ReadRecords(drive, "FUZZ.TPR");
    Require(records.size() == lines.size(), "one record per source line");
    for (std::size_t r = 0; r < records.size(); ++r)
        Require(records[r] == MakeEntryRecord(lines[r]), "each line's record in source order",
                [&] { return "line " + std::to_string(r + 1); });

    Step(SortTempFile, state, "the temporary file is sorted");
    const std::vector<EntryRecord> sorted = ReadRecords(drive, "FUZZ.TPR");
    if (records.size() >= 2)
        ModelSort(records, 0, static_cast<std::int32_t>(records.size() - 1));
    Require(sorted == records, "the records where the procedure leaves them");
    for (std::size_t r = 1; r < sorted.size(); ++r)
        Require(!KeyBefore(RecordKey(sorted[r]), RecordKey(sorted[r - 1])),
                "the records in key order", [&] { return "record " + std::to_string(r); });

    Step(BuildDictionaryFile, state, "the dictionary file is made");
    Require(drive.Read("FUZZ----.DTN") == ModelDictionary(sorted),
            "the dictionary file holds the sorted entries");

    Step(DeleteTempFile, state, "the temporary file is deleted");
    Require(!drive.Holds("FUZZ.TPR"), "no temporary file is left");
    return 0;
}

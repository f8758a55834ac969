// The second step: the temporary file sorted by key.
#include "dict/conversion_steps.h"

#include "dict/dict_names.h"
#include "dict/record_file.h"
#include "dict/record_sort.h"

namespace tmbdicnv {

// One handle serves the count, the sort in place and the close; an open that fails only clears
// conversionOk, which the caller reads after the step.
void SortTempFile(ConversionState& state, const std::string& name) {
    platform::FileHandle temp;
    if (platform::OpenFile(TempFileName(name), platform::OpenMode::readWrite, temp) !=
        platform::dosOk) {
        state.conversionOk = false;
        return;
    }
    const std::int32_t records = RecordCount(temp);
    // An empty file would give -1 as the last record; one record is already in order.
    if (records >= 2)
        QuickSortRecords(temp, 0, records - 1, state.sortCounters);
    platform::Check(platform::CloseFile(temp));
}

} // namespace tmbdicnv

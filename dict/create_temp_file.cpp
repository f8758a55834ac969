// The first step: one record per source line, in source order.
#include "dict/conversion_steps.h"

#include "dict/dict_names.h"
#include "dict/entry_record.h"
#include "dict/record_file.h"
#include "platform/text_file.h"

namespace tmbdicnv {

void CreateTempFile(ConversionState& state, const std::string& name) {
    platform::TextFile source;
    if (platform::OpenTextRead(SourceFileName(name), source) != platform::dosOk) {
        state.conversionOk = false;
        return;
    }
    RecordWriter temp;
    platform::Check(platform::CreateFile(TempFileName(name), temp.file));

    std::uint32_t records = 0;
    std::string line;
    bool got = false;
    for (;;) {
        platform::Check(platform::ReadTextLine(source, line, got));
        if (!got)
            break;
        // Record positions are 32-bit byte offsets: a file that would pass
        // 4 GiB is a full disk.
        if (records == maxRecordCount)
            platform::RunError(platform::rtDiskWriteError);
        PutRecord(temp, MakeEntryRecord(line));
        ++records;
    }
    FlushRecords(temp);
    platform::Check(platform::CloseFile(temp.file));
    platform::Check(platform::CloseTextFile(source));
}

} // namespace tmbdicnv

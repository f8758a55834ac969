// Source lines to records, and the names of the converter's files.
#include "dict/dict_names.h"
#include "dict/entry_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tmbdicnv;

struct NameCase {
    std::string argument, source, temp, result;
};

TEST(DictNames, SourceTempAndResultNames) {
    // Source and temporary names add their extension to the unchanged argument, even when it
    // already has one. The result name is filled with '-' up to eight characters and cut after
    // twelve: "fr" gains six dashes, and the 14-character argument loses "mn".
    const std::vector<NameCase> cases = {
        {"francais", "francais.DIC", "francais.TPR", "francais"},
        {"fr", "fr.DIC", "fr.TPR", "fr------"},
        {"", ".DIC", ".TPR", "--------"},
        {"abcdefghijklmn", "abcdefghijklmn.DIC", "abcdefghijklmn.TPR", "abcdefghijkl"},
        {"francais.dic", "francais.dic.DIC", "francais.dic.TPR", "francais.dic"},
        // A drive or directory counts in the eight and the twelve characters.
        {"SUB\\fr", "SUB\\fr.DIC", "SUB\\fr.TPR", "SUB\\fr--"},
        {"C:\\fr", "C:\\fr.DIC", "C:\\fr.TPR", "C:\\fr---"},
        {"C:\\DICTS\\francais", "C:\\DICTS\\francais.DIC", "C:\\DICTS\\francais.TPR",
         "C:\\DICTS\\fra"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(SourceFileName(c.argument), c.source);
        EXPECT_EQ(TempFileName(c.argument), c.temp);
        EXPECT_EQ(ResultName(c.argument), c.result);
        // Both names build on the padded or cut form, so the dictionary and its build file differ
        // only in extension.
        EXPECT_EQ(ResultFileName(c.argument), c.result + ".DTN");
        EXPECT_EQ(BuildFileName(c.argument), c.result + ".$$$");
    }
}

TEST(EntryRecord, LowerCasingTouchesOnlyAToZ) {
    // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, so a bound that is
    // off by one shows here.
    EXPECT_EQ(LowerCaseAscii("AZaz@[`{"), "azaz@[`{");
    // Bytes above 0x7F must come back unchanged, whatever a locale might count as a letter.
    EXPECT_EQ(LowerCaseAscii("\x8E\x90\x80\xA5"), "\x8E\x90\x80\xA5");
    EXPECT_EQ(LowerCaseAscii(""), "");
}

struct SplitCase {
    std::string line, key, value;
};

TEST(EntryRecord, LinesSplitAtTheFirstEquals) {
    // Later equals signs vanish from the value, so "==x=" gives an empty key and "x", while spaces
    // stay on both sides. The NUL case passes explicit lengths, because a plain literal would end
    // at its first NUL.
    const std::vector<SplitCase> cases = {
        {"bonjour=bon jour", "bonjour", "bon jour"},
        {"a=b=c", "a", "bc"},
        {"sans egal", "sans egal", ""},
        {"", "", ""},
        {"=", "", ""},
        {"==x=", "", "x"},
        {" a = b ", " a ", " b "},
        {std::string("a\0b=c\0", 6), std::string("a\0b", 3), std::string("c\0", 2)},
    };
    for (const SplitCase& c : cases) {
        const Entry entry = SplitEntryLine(c.line);
        EXPECT_EQ(entry.key, c.key) << c.line;
        EXPECT_EQ(entry.value, c.value) << c.line;
    }
}

TEST(EntryRecord, RecordLayout) {
    // Key and value are both lower-cased; the seven key characters fill bytes 1 to 7, the eight of
    // the value bytes 257 to 264.
    const EntryRecord record = MakeEntryRecord("Bonjour=Bon Jour");
    EXPECT_EQ(record[0], 7);
    EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 8), "bonjour");
    EXPECT_EQ(record[256], 8);
    EXPECT_EQ(std::string(record.begin() + 257, record.begin() + 265), "bon jour");
    // Unused bytes must be zero, so equal entries give equal records.
    for (std::size_t k = 8; k < 256; ++k)
        EXPECT_EQ(record[k], 0) << k;
    for (std::size_t k = 265; k < 512; ++k)
        EXPECT_EQ(record[k], 0) << k;
    EXPECT_EQ(RecordKey(record), "bonjour");
    EXPECT_EQ(RecordValue(record), "bon jour");

    const EntryRecord empty = MakeEntryRecord("");
    EXPECT_EQ(empty, EntryRecord{});

    const std::string full(255, 'K');
    const EntryRecord longest = MakeEntryRecord(full);
    // The largest length one byte can hold; read as a signed char it would be -1.
    EXPECT_EQ(longest[0], 255);
    EXPECT_EQ(RecordKey(longest), std::string(255, 'k'));
    EXPECT_EQ(longest[256], 0);
    // The equals sign uses one of 255 characters, which leaves 254 for the value.
    const EntryRecord longValue = MakeEntryRecord("=" + std::string(254, 'v'));
    EXPECT_EQ(RecordKey(longValue), "");
    EXPECT_EQ(RecordValue(longValue), std::string(254, 'v'));
}

} // namespace

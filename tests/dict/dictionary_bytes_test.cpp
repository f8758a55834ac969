// Source texts through the real converter, and the dictionary file each one
// gives, byte for byte.
#include "tests/dict/converter_run.h"
#include "tests/dict/dict_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The texts are std::string, not char pointers, because both may contain NUL bytes.
struct BytesCase {
    const char* what;
    std::string source;
    std::string dictionary;
};

// With "k=" in front this fills the 255 characters kept of a line, so the value survives whole and
// only the tail is lost.
const std::string longValue(253, 'v');

// An entry is key, NUL, value, 0xFF; a CR closes each group of keys with the same first byte, and
// an empty source gives a lone CR. Literals holding a NUL need the s suffix, or the conversion
// stops there. Some are split because an escape would take in the characters after it: "\0"
// followed by "2" would read as one octal escape.
const std::vector<BytesCase> cases = {
    {"key and value", "Bonjour=bon jour\r\n", "bonjour\0bon jour\xFF\r"s},
    {"further equals dropped", "a=b=c\r\n", "a\0bc\xFF\r"s},
    {"no equals", "Hello World\r\n", "hello world\0\xFF\r"s},
    {"empty line first", "abc=x\r\n\r\n",
     "\0\xFF"
     "\rabc\0x\xFF"
     "\r"s},
    {"groups by first byte", "ab=1\r\naa=2\r\nb=3\r\n",
     "aa\0"
     "2\xFF"
     "ab\0"
     "1\xFF"
     "\rb\0"
     "3\xFF"
     "\r"s},
    {"prefix and space", "abcd=2\r\nabc=1\r\nab =3\r\nab=4\r\n",
     "ab\0"
     "4\xFF"
     "ab \0"
     "3\xFF"
     "abc\0"
     "1\xFF"
     "abcd\0"
     "2\xFF"
     "\r"s},
    {"accented after z", "\x82t\x82=x\r\nzut=y\r\n", "zut\0y\xFF\r\x82t\x82\0x\xFF\r"s},
    {"only A to Z lowered",
     "\x8E"
     "BC=X\x90\r\n",
     "\x8E"
     "bc\0x\x90\xFF\r"s},
    {"leading space sorts first", " a=1\r\na=2\r\n",
     " a\0"
     "1\xFF\ra\0"
     "2\xFF\r"s},
    {"equal keys in the sort's order", "x=1\r\nx=2\r\nx=3\r\n",
     "x\0"
     "3\xFFx\0"
     "2\xFFx\0"
     "1\xFF\r"s},
    {"two empty lines", "\r\n\r\n", "\0\xFF\0\xFF\r"s},
    {"empty file", "", "\r"},
    {"starts with ctrl-z",
     "\x1A"
     "a=b\r\n",
     "\r"},
    {"ctrl-z ends the text",
     "b=2\r\n\x1A"
     "a=1\r\n",
     "b\0"
     "2\xFF\r"s},
    {"last line without cr lf", "b=2\r\na=1",
     "a\0"
     "1\xFF\rb\0"
     "2\xFF\r"s},
    {"lone cr ends a line", "b=1\ra=2\r",
     "a\0"
     "2\xFF\rb\0"
     "1\xFF\r"s},
    {"lone lf is a character", "x=y\r\na\nb=c\r\n", "a\nb\0c\xFF\rx\0y\xFF\r"s},
    {"control bytes and nul kept", "a\x01\0b=c\0d\x7F\r\n"s, "a\x01\0b\0c\0d\x7F\xFF\r"s},
    {"high bytes kept", "\xFF\xFE=\xE0\r\n", "\xFF\xFE\0\xE0\xFF\r"s},
    {"long line cut at 255", "k=" + longValue + "tail cut off\r\nz=1\r\n",
     "k\0"s + longValue + "\xFF\rz\0"s + "1\xFF\r"},
    {"255-character key", std::string(255, 'K') + "\r\n", std::string(255, 'k') + "\0\xFF\r"s},
};

TEST(DictionaryBytes, SourceTextsGiveTheirDictionaryFiles) {
    for (const BytesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory per case keeps earlier results out of the file list checked below.
        testsupport::TempDir drive;
        testsupport::WriteBytes(drive / "T.DIC", c.source);
        // The argument is lower case while the file is T.DIC, so each case also relies on the name
        // being found regardless of case.
        const testsupport::RunResult run = dicttest::RunConverter(drive.path(), {"t"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto result = dicttest::FindFile(drive.path(), "T-------.DTN");
        // A missing result ends the whole test, later cases included, as there is no file to read.
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(testsupport::ReadBytes(result), c.dictionary);
        EXPECT_EQ(testsupport::ReadBytes(drive / "T.DIC"), c.source);
        // Neither the temporary file nor the build file may remain. The dictionary is listed first
        // because '-' sorts before '.'.
        EXPECT_EQ(dicttest::FileNames(drive.path()),
                  (std::vector<std::string>{"T-------.DTN", "T.DIC"}));
    }
}

} // namespace

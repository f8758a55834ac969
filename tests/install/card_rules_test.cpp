// The speech-card rules keyed by name and the card question's bytes.
#include "install/card_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tmbinstall::CardFiles;

TEST(CardRules, TheFourCardsAndNoOther) {
    struct Case {
        std::string name, skip, program, file, directory;
        CardFiles files;
        bool configLine;
    };
    // Only the two cards that share c:\tesk take a CONFIG.SYS line, and only MELO_PSO has its
    // dictionary joined from pieces; the other three copy all their files.
    const Case cases[] = {
        {"MELO_AR", "c:\\tesk", "tmbar", "tmbar.exe", "\\tesk_ar", CardFiles::allFiles, true},
        {"MELO_ARL", "c:\\tesk", "tmbarlng", "tmbarlng.exe", "\\tesk_arl", CardFiles::allFiles,
         true},
        {"MELO_PSO", "c:\\sonalx", "tmbpsola", "tmbpsola.com", "\\tesk_pso",
         CardFiles::psolaDictionary, false},
        {"MELO_PLU", "c:\\sonalx", "tmbplus", "tmbplus.com", "\\tesk_plu", CardFiles::allFiles,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tmbinstall::CardRule* rule = tmbinstall::FindCardRule(c.name);
        // An assertion that ends the test, since the lines below read through the pointer.
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->skipDirectory, c.skip);
        EXPECT_EQ(rule->program, c.program);
        EXPECT_EQ(rule->programFile, c.file);
        EXPECT_EQ(rule->cardDirectory, c.directory);
        EXPECT_EQ(rule->files, c.files);
        EXPECT_EQ(rule->configLine, c.configLine);
    }
    // The lookup is exact: the small letters of "melo_ar" find nothing, nor does the empty name. A
    // null result is the ordinary answer for a driver without a card.
    for (const char* other : {"KEYNOTSA", "melo_ar", "MELO_P8M", ""})
        EXPECT_EQ(tmbinstall::FindCardRule(other), nullptr) << other;
}

TEST(CardRules, DeviceLineNamesTheCardDirectory) {
    EXPECT_EQ(tmbinstall::CardConfigLine(*tmbinstall::FindCardRule("MELO_AR"), "c:\\timbrale"),
              "Device = c:\\timbrale\\tesk_ar\\synthe.sys");
    // The card directory brings its own leading backslash, so the install directory must come
    // without a trailing one: d:\tmb, \tesk_arl and \synthe.sys join into the path. The line
    // carries no line end.
    EXPECT_EQ(tmbinstall::CardConfigLine(*tmbinstall::FindCardRule("MELO_ARL"), "d:\\tmb"),
              "Device = d:\\tmb\\tesk_arl\\synthe.sys");
}

TEST(CardRules, QuestionIsFourLinesInCodePage850) {
    // The literals are broken after \x8A and \x82 because a hexadecimal escape takes every
    // hexadecimal digit that follows, and the "de" of the next letters would be read into it. The
    // \x85 needs no break, as a space follows.
    EXPECT_EQ(tmbinstall::cardQuestion,
              std::string("   Vous devez installer les fichiers d'initialisation des cartes\x0D\x0A"
                          "(Tesk informatique). Si vous poss\x8A"
                          "dez les disquettes timbrale <#2>\x0D\x0A"
                          "et <#3>, vous pouvez proc\x82"
                          "der \x85 leur installation maintenant...\x0D\x0A"
                          "Installation maintenant? <O> ou <N> : "));
}

} // namespace

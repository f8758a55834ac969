// tmbspeak's command line: each option and its value, the errors of a wrong
// one, and the usage text, which names every option.
#include "speechdrv/options.h"

#include <gtest/gtest.h>

namespace speechtest {
namespace {

using tmbspeak::EngineKind;
using tmbspeak::Options;

// The check is a plain function pointer, so its lambda can capture nothing and judges the parsed
// options alone.
struct Case {
    std::vector<std::string> arguments;
    bool (*holds)(const Options&); // what the options must be
};

// Values are given both as the next argument and after "=", and a vector in three spellings: 6A,
// 0x61 and 62h, all read as hex. The two empty command lines pin the defaults: vector 0 when no
// --int is given, and a braille hold of 30 seconds. --braille-host also has to turn braille on
// without --braille beside it.
TEST(Options, EachOptionSetsItsValue) {
    const std::vector<Case> cases = {
        {{}, [](const Options& o) { return !o.help && !o.braille && o.vector == 0; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--version"}, [](const Options& o) { return o.version; }},
        {{"--foreground"}, [](const Options& o) { return o.foreground; }},
        {{"--unload"}, [](const Options& o) { return o.unload; }},
        {{"--int", "6A"}, [](const Options& o) { return o.vector == 0x6A; }},
        {{"--int=0x61"}, [](const Options& o) { return o.vector == 0x61; }},
        {{"--int", "62h"}, [](const Options& o) { return o.vector == 0x62; }},
        {{"--engine", "speechd"},
         [](const Options& o) { return o.engine.kind == EngineKind::speechd; }},
        {{"--engine=none"}, [](const Options& o) { return o.engine.kind == EngineKind::none; }},
        {{"--audio", "null"},
         [](const Options& o) { return o.engine.audio == tmbspeak::AudioKind::null; }},
        {{"--device", "hw:1"}, [](const Options& o) { return o.engine.audioDevice == "hw:1"; }},
        {{"--rate", "200", "--pitch=40"},
         [](const Options& o) { return o.engine.rate == 200 && o.engine.pitch == 40; }},
        {{"--voice", "fr", "--language", "fr-fr"},
         [](const Options& o) { return o.engine.voice == "fr" && o.engine.language == "fr-fr"; }},
        {{"--transcript", "t.txt", "--spoken=s.txt"},
         [](const Options& o) { return o.transcript == "t.txt" && o.spokenLog == "s.txt"; }},
        {{"--braille"},
         [](const Options& o) { return o.braille && o.brailleSettings.host.empty(); }},
        {{"--braille-hold", "5"},
         [](const Options& o) { return o.brailleSettings.hold == std::chrono::seconds(5); }},
        {{}, [](const Options& o) { return o.brailleSettings.hold == std::chrono::seconds(30); }},
        {{"--braille-host", ":3"},
         [](const Options& o) { return o.braille && o.brailleSettings.host == ":3"; }},
    };
    for (const Case& c : cases) {
        // New options each time, as the checks on defaults would otherwise see what an earlier
        // case had set.
        Options options;
        std::string error;
        EXPECT_TRUE(tmbspeak::ParseOptions(c.arguments, options, error))
            << testing::PrintToString(c.arguments) << ": " << error;
        EXPECT_TRUE(c.holds(options)) << testing::PrintToString(c.arguments);
    }
}

// The values lie just outside what is taken: 70 is read as hex, so it is one past 6F, and 4x
// starts with a digit but is no whole number. "--braille-hold -1" must be refused for its range,
// which shows that an argument starting with a dash still counts as the value of the option before
// it.
TEST(Options, AWrongOneIsNamedInTheError) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--nope"}, "unknown option --nope"},
        {{"-x"}, "unknown option -x"},
        {{"--int"}, "--int needs a value"},
        {{"--int", "70"}, "--int takes a vector from 60 to 6F (hex), not 70"},
        {{"--int", "6G"}, "--int takes a vector from 60 to 6F (hex), not 6G"},
        {{"--engine", "festival"}, "--engine is espeak, speechd or none, not festival"},
        {{"--audio=pulse"}, "--audio is alsa or null, not pulse"},
        {{"--rate", "fast"}, "--rate takes a whole number, not fast"},
        {{"--pitch", "4x"}, "--pitch takes a whole number, not 4x"},
        {{"--version=1"}, "--version takes no value"},
        {{"--braille=yes"}, "--braille takes no value"},
        {{"--braille-host"}, "--braille-host needs a value"},
        {{"--braille-hold", "-1"}, "--braille-hold takes 0 to 3600 seconds, not -1"},
        {{"--braille-hold", "soon"}, "--braille-hold takes 0 to 3600 seconds, not soon"},
        {{"--engine", "espeak", "--rate", "20"},
         "--rate takes 80 to 450 words a minute with --engine espeak, not 20"},
    };
    for (const auto& [arguments, expected] : cases) {
        Options options;
        std::string error;
        EXPECT_FALSE(tmbspeak::ParseOptions(arguments, options, error))
            << testing::PrintToString(arguments);
        // The whole message is compared, not a part of it, so any change of wording in the parser
        // has to be made here as well.
        EXPECT_EQ(error, expected) << testing::PrintToString(arguments);
    }
}

// An option added to the program is checked here only when it is added to this list too. The usage
// must open with the program's name, and the line check at the end relies on each line, the last
// included, having its line end.
TEST(Options, TheUsageNamesEveryOptionInLinesOfAScreen) {
    std::string usage = tmbspeak::UsageText();
    EXPECT_EQ(usage.rfind("usage: tmbspeak ", 0), 0u) << usage;
    for (const char* option : {"--int", "--foreground", "--engine", "--audio", "--device", "--rate",
                               "--pitch", "--voice", "--language", "--transcript", "--spoken",
                               "--braille", "--braille-host", "--unload", "--help", "--version"}) {
        // Once in the synopsis or the forms, once with what it does.
        std::size_t count = 0;
        // Searching goes on one character after each hit, so every place where the name stands is
        // looked at.
        for (std::size_t at = usage.find(option); at != std::string::npos;
             at = usage.find(option, at + 1)) {
            // The character after the name tells a whole option from the start of a longer one: a
            // search for "--braille" also hits "--braille-host", but there a '-' follows and the
            // hit is not counted. A blank stands in when the name ends the text, so nothing past
            // the end is read.
            char after = at + std::string(option).size() < usage.size()
                             ? usage[at + std::string(option).size()]
                             : ' ';
            count += after != '-';
        }
        EXPECT_GE(count, 2u) << option << " in\n" << usage;
    }
    std::size_t start = 0;
    // end - start leaves out the line end itself, so a line may have 79 characters. After the last
    // line end, start is one past it, which equals the size only when no text follows.
    for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
    EXPECT_EQ(start, usage.size()) << "the text ends with a line end";
}

} // namespace
} // namespace speechtest

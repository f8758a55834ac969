/*
 * Turns the command line into an Options and builds the usage and version texts. The rows of
 * optionTable serve both parsing and usage: each holds the words shown to the user and a function
 * that stores the value. ParseOptions finds the row for an argument, settles where its value comes
 * from and calls that function, which reports a bad value through error. Rate and pitch are
 * compared with the engine's range after the last argument, because --engine may follow them.
 */
#include "speechdrv/options.h"

#include "speechdrv/option_ranges.h"

#include "platform/hex_byte.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tmbspeak {

namespace {

// Takes 65, 0x65 and 65h alike. The prefix has to be cut off because from_chars does not accept
// one in base 16. On failure the vector is left as it was.
bool ParseVector(std::string text, std::uint8_t& vector) {
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X"))
        text = text.substr(2);
    if (!text.empty() && (text.back() == 'h' || text.back() == 'H'))
        text.pop_back();
    unsigned value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The number must use up the whole text and lie in 60h to 6Fh: 6Fz stops at the z and is
    // refused, and 160 reads as 160h, which is too large.
    if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < 0x60 ||
        value > 0x6F)
        return false;
    vector = static_cast<std::uint8_t>(value);
    return true;
}

// Accepts a leading minus but no plus or space. Trailing characters, as in 12x, and numbers too
// large for int give false; value may have been written even so, as 12x leaves 12 there.
bool ParseNumber(const std::string& text, int& value) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

// One option of the command line: its name (and another one, for -h), the
// word that stands for its value (none for a flag), the words of its use in
// the synopsis, what it does (lines of the usage text), and how it is taken.
struct OptionEntry {
    // With its dashes, exactly as typed; FindOption compares whole names.
    const char* name;
    const char* alias;    // nullptr: none
    const char* value;    // nullptr: a flag
    const char* synopsis; // nullptr: the name and value; "": not in the synopsis
    const char* help;     // lines after the name, '\n' between them
    // Stores the value in options and returns true, or returns false with error set. A flag gets
    // an empty value. Being a plain function pointer, it takes lambdas without captures.
    bool (*take)(Options& options, const std::string& value, std::string& error);
};

// Pairs a word of the command line with the enum value it stands for, so that one lookup serves
// both the engine and the audio output.
template <typename Kind> struct Choice {
    const char* word;
    Kind kind;
};

// The error message of TakeChoice lists the words in this order.
constexpr Choice<EngineKind> engineChoices[] = {
    {"espeak", EngineKind::espeak}, {"speechd", EngineKind::speechd}, {"none", EngineKind::none}};
constexpr Choice<AudioKind> audioChoices[] = {{"alsa", AudioKind::alsa}, {"null", AudioKind::null}};

// Looks the value up among the choices, with the case as written. When none matches, kind stays
// unchanged and the message names every word allowed; the array's length comes from its type.
template <typename Kind, std::size_t count>
bool TakeChoice(const char* option, const Choice<Kind> (&choices)[count], const std::string& value,
                Kind& kind, std::string& error) {
    for (const auto& choice : choices)
        if (value == choice.word) {
            kind = choice.kind;
            return true;
        }
    error = std::string(option) + " is ";
    // Separators for three words: i = 0 gives a comma, i = 1 gives or, i = 2 nothing, so the text
    // reads espeak, speechd or none. With two words the first is followed by or at once.
    for (std::size_t i = 0; i < count; ++i)
        error += std::string(choices[i].word) + (i + 2 < count   ? ", "
                                                 : i + 1 < count ? " or "
                                                                 : "");
    error += ", not " + value;
    return false;
}

// The number stays unset unless the option is given with a valid value, and the later range check
// passes over an unset one.
bool TakeNumber(const char* option, const std::string& value, std::optional<int>& number,
                std::string& error) {
    int parsed = 0;
    if (!ParseNumber(value, parsed)) {
        error = std::string(option) + " takes a whole number, not " + value;
        return false;
    }
    number = parsed;
    return true;
}

// The usage text shows the options in this order. The flag rows return their own assignment, whose
// value is true and so also reports success.
constexpr OptionEntry optionTable[] = {
    {"--int", nullptr, "6X", nullptr, "the interrupt to take (refused when taken)",
     [](Options& o, const std::string& value, std::string& error) {
         // ParseVector does not yield 0, the value that InstallAt and Unload read as a wish to
         // search the range.
         if (ParseVector(value, o.vector))
             return true;
         error = "--int takes a vector from 60 to 6F (hex), not " + value;
         return false;
     }},
    {"--foreground", nullptr, nullptr, nullptr, "stay attached to the terminal (default: detach)",
     [](Options& o, const std::string&, std::string&) { return o.foreground = true; }},
    {"--engine", nullptr, "NAME", "--engine espeak|speechd|none",
     "espeak (default), speechd (the user's speech-dispatcher),\nnone (silent)",
     [](Options& o, const std::string& value, std::string& error) {
         return TakeChoice("--engine", engineChoices, value, o.engine.kind, error);
     }},
    {"--audio", nullptr, "NAME", "--audio alsa|null",
     "espeak's output: alsa (default) or null (no sound)",
     [](Options& o, const std::string& value, std::string& error) {
         // Replaces the default that ParseOptions sets before it reads the arguments.
         return TakeChoice("--audio", audioChoices, value, o.engine.audio, error);
     }},
    {"--device", nullptr, "ALSA-DEVICE", nullptr, "the ALSA device (default: default)",
     [](Options& o, const std::string& value, std::string&) {
         o.engine.audioDevice = value;
         return true;
     }},
    {"--rate", nullptr, "N", nullptr,
     "espeak: words a minute (80-450); speechd: -100 to 100;\nnone: 20-2000",
     [](Options& o, const std::string& value, std::string& error) {
         // Only the form of the number is checked here; its range depends on the engine, which may
         // not be known yet.
         return TakeNumber("--rate", value, o.engine.rate, error);
     }},
    {"--pitch", nullptr, "N", nullptr, "espeak: 0-100; speechd: -100 to 100",
     [](Options& o, const std::string& value, std::string& error) {
         return TakeNumber("--pitch", value, o.engine.pitch, error);
     }},
    {"--voice", nullptr, "NAME", nullptr, "passed to the engine",
     [](Options& o, const std::string& value, std::string&) {
         o.engine.voice = value;
         return true;
     }},
    {"--language", nullptr, "LANG", nullptr, "passed to the engine (fr...: French names too)",
     [](Options& o, const std::string& value, std::string&) {
         o.engine.language = value;
         return true;
     }},
    {"--transcript", nullptr, "FILE", nullptr, "one line per call received, e.g. 1A 00 TEXT, 03 00",
     [](Options& o, const std::string& value, std::string&) {
         o.transcript = value;
         return true;
     }},
    {"--spoken", nullptr, "FILE", nullptr,
     "one line per utterance as it is started, and each cut-off",
     [](Options& o, const std::string& value, std::string&) {
         o.spokenLog = value;
         return true;
     }},
    {"--braille", nullptr, nullptr, nullptr, "show the texts on the braille display too (BRLTTY)",
     [](Options& o, const std::string&, std::string&) { return o.braille = true; }},
    {"--braille-host", nullptr, "HOST", nullptr,
     "the BRLTTY to reach (BrlAPI's host, e.g. :1); sets\n--braille (default: BRLAPI_HOST, "
     "else the local one)",
     [](Options& o, const std::string& value, std::string&) {
         o.brailleSettings.host = value;
         return o.braille = true;
     }},
    {"--braille-hold", nullptr, "SECONDS", nullptr,
     "how long the display stays tmbspeak's after the last text\nor key (default 30; 0: "
     "as long as it runs)",
     [](Options& o, const std::string& value, std::string& error) {
         int seconds = 0;
         // This range is the same for every engine, so it is checked on the spot.
         if (!ParseNumber(value, seconds) || seconds < 0 || seconds > 3600) {
             error = "--braille-hold takes 0 to 3600 seconds, not " + value;
             return false;
         }
         o.brailleSettings.hold = std::chrono::seconds(seconds);
         return true;
     }},
    {"--unload", nullptr, nullptr, "", "remove the stand-in (at --int, or the first one found)",
     [](Options& o, const std::string&, std::string&) { return o.unload = true; }},
    {"--help", "-h", nullptr, "", "this text",
     [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    {"--version", nullptr, nullptr, "", "the version and the engines built in",
     [](Options& o, const std::string&, std::string&) { return o.version = true; }},
};

// Needs the full name or the alias; shortened names are not matched. The result points into the
// static table, or is null when there is no such option.
const OptionEntry* FindOption(const std::string& name) {
    for (const OptionEntry& option : optionTable)
        if (name == option.name || (option.alias && name == option.alias))
            return &option;
    return nullptr;
}

// The usage's lines stay within a screen of 80 columns.
constexpr std::size_t usageWidth = 79;
// Where the description of an option starts.
constexpr std::size_t helpColumn = 22;

std::string Synopsis() {
    // Also sets the indent: later lines start with as many spaces as this text is long, 15, so the
    // options line up.
    const std::string start = "usage: tmbspeak";
    std::string text, line = start;
    for (const OptionEntry& option : optionTable) {
        // An empty synopsis marks the options for which UsageText has lines of its own.
        if (option.synopsis && !*option.synopsis)
            continue;
        std::string word =
            option.synopsis
                ? option.synopsis
                : std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
        word = "[" + word + "]";
        // The 1 counts the space before the word. A line of exactly 79 characters is kept; one
        // more starts a new line.
        if (line.size() + 1 + word.size() > usageWidth) {
            text += line + "\n";
            line = std::string(start.size(), ' ');
        }
        line += " " + word;
    }
    return text + line + "\n";
}

// Builds the usage lines of one option: the name on the left and each piece of the help text from
// helpColumn on.
std::string OptionLines(const OptionEntry& option) {
    std::string head = std::string("  ") + option.name +
                       (option.alias ? std::string(", ") + option.alias : "") +
                       (option.value ? std::string(" ") + option.value : "");
    std::string text;
    std::string help = option.help;
    for (std::size_t start = 0, end; start <= help.size(); start = end + 1) {
        // Without a further line feed, find gives npos and min turns it into the length. That
        // makes the next start pass the end, so the loop stops after the last piece.
        end = std::min(help.find('\n', start), help.size());
        std::string piece = help.substr(start, end - start);
        // A name too long to leave a space before the description gets a line of its own. The head
        // for --device ALSA-DEVICE is 22 characters, so it does; the one for --int 6X is 10 and is
        // padded with 12 spaces.
        if (head.size() + 1 > helpColumn) {
            text += head + "\n";
            head.clear();
        }
        text += head + std::string(helpColumn - head.size(), ' ') + piece + "\n";
        // With the name written, the following pieces are indented by the full column width.
        head.clear();
    }
    return text;
}

} // namespace

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
#if TMBSPEAK_HAVE_ALSA
    // The default follows what is built in. It is set before the loop so that --audio can replace
    // it.
    options.engine.audio = AudioKind::alsa;
#else
    options.engine.audio = AudioKind::null;
#endif
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign, so --voice=a=b gives the value a=b. An argument without
        // the two dashes is looked up whole.
        if (auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionEntry* option = FindOption(name);
        if (!option) {
            error = "unknown option " + name;
            return false;
        }
        // An optional tells an empty value from a missing one: --help= is refused here, while
        // --voice= passes an empty name on.
        if (!option->value && value) {
            error = name + " takes no value";
            return false;
        }
        if (option->value && !value) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which is what lets --rate -20
            // work. Advancing i keeps it from being read as an option.
            value = arguments[++i];
        }
        // Parsing ends at the first refused value; options may then be partly filled in. An option
        // given twice keeps its later value.
        if (!option->take(options, value.value_or(""), error))
            return false;
    }
    return CheckOptionRanges(options, error);
}

std::string UsageText() {
    // The written lines cover --unload, --help and --version, which Synopsis leaves out; the loop
    // below still describes them with the other options.
    std::string text = Synopsis() +
                       "       tmbspeak --unload [--int 6X]\n"
                       "       tmbspeak --help | --version\n"
                       "The speech driver stand-in: installs itself at the first free interrupt "
                       "from\n60h to 6Fh (or the one given) and speaks what the programs send "
                       "it.\n";
    for (const OptionEntry& option : optionTable)
        text += OptionLines(option);
    return text;
}

std::string VersionText() {
    std::string engines;
#if TMBSPEAK_HAVE_ESPEAK
    engines += " espeak";
#endif
#if TMBSPEAK_HAVE_SPEECHD
    engines += " speechd";
#endif
    // The none engine and the null output are listed in every build; the other names depend on
    // what was compiled in.
    engines += " none";
    std::string audio;
#if TMBSPEAK_HAVE_ALSA
    audio += " alsa";
#endif
    audio += " null";
    std::string braille;
#if TMBSPEAK_HAVE_BRLAPI
    braille = " brlapi";
#else
    braille = " none";
#endif
    return std::string("tmbspeak (TIMBRALE utilities) ") + TIMBRALE_VERSION +
           "\nengines:" + engines + "\naudio:" + audio + "\nbraille:" + braille + "\n";
}

// Gives 65h for 0x65. TakenMessage relies on the two digits coming first.
std::string VectorName(std::uint8_t vector) {
    return platform::HexByte(vector) + 'h';
}

} // namespace tmbspeak

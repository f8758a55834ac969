#include "speechdrv/options.h"

#include "speechdrv/option_ranges.h"

#include <charconv>

namespace tmbspeak {

namespace {

bool ParseVector(std::string text, std::uint8_t& vector) {
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X"))
        text = text.substr(2);
    if (!text.empty() && (text.back() == 'h' || text.back() == 'H'))
        text.pop_back();
    unsigned value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < 0x60 ||
        value > 0x6F)
        return false;
    vector = static_cast<std::uint8_t>(value);
    return true;
}

bool ParseNumber(const std::string& text, int& value) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

} // namespace

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
#if TMBSPEAK_HAVE_ALSA
    options.engine.audio = AudioKind::alsa;
#else
    options.engine.audio = AudioKind::null;
#endif
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool hasValue = false;
        if (auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value";
                return false;
            }
            value = arguments[++i];
            return true;
        };
        auto flag = [&](bool& target) -> bool {
            if (hasValue) {
                error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        if (name == "--help" || name == "-h") {
            if (!flag(options.help))
                return false;
        } else if (name == "--version") {
            if (!flag(options.version))
                return false;
        } else if (name == "--foreground") {
            if (!flag(options.foreground))
                return false;
        } else if (name == "--unload") {
            if (!flag(options.unload))
                return false;
        } else if (name == "--int") {
            if (!takeValue())
                return false;
            if (!ParseVector(value, options.vector)) {
                error = "--int takes a vector from 60 to 6F (hex), not " + value;
                return false;
            }
        } else if (name == "--engine") {
            if (!takeValue())
                return false;
            if (value == "espeak")
                options.engine.kind = EngineKind::espeak;
            else if (value == "speechd")
                options.engine.kind = EngineKind::speechd;
            else if (value == "none")
                options.engine.kind = EngineKind::none;
            else {
                error = "--engine is espeak, speechd or none, not " + value;
                return false;
            }
        } else if (name == "--audio") {
            if (!takeValue())
                return false;
            if (value == "alsa")
                options.engine.audio = AudioKind::alsa;
            else if (value == "null")
                options.engine.audio = AudioKind::null;
            else {
                error = "--audio is alsa or null, not " + value;
                return false;
            }
        } else if (name == "--device") {
            if (!takeValue())
                return false;
            options.engine.audioDevice = value;
        } else if (name == "--rate" || name == "--pitch") {
            if (!takeValue())
                return false;
            int number = 0;
            if (!ParseNumber(value, number)) {
                error = name + " takes a whole number, not " + value;
                return false;
            }
            (name == "--rate" ? options.engine.rate : options.engine.pitch) = number;
        } else if (name == "--voice") {
            if (!takeValue())
                return false;
            options.engine.voice = value;
        } else if (name == "--language") {
            if (!takeValue())
                return false;
            options.engine.language = value;
        } else if (name == "--braille") {
            if (!flag(options.braille))
                return false;
        } else if (name == "--braille-host") {
            if (!takeValue())
                return false;
            options.braille = true;
            options.brailleSettings.host = value;
        } else if (name == "--transcript") {
            if (!takeValue())
                return false;
            options.transcript = value;
        } else if (name == "--spoken") {
            if (!takeValue())
                return false;
            options.spokenLog = value;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    return CheckOptionRanges(options, error);
}

std::string UsageText() {
    return "usage: tmbspeak [--int 6X] [--foreground] [--engine espeak|speechd|none]\n"
           "                [--audio alsa|null] [--device ALSA-DEVICE]\n"
           "                [--rate N] [--pitch N] [--voice NAME] [--language LANG]\n"
           "                [--transcript FILE] [--spoken FILE]\n"
           "                [--braille] [--braille-host HOST]\n"
           "       tmbspeak --unload [--int 6X]\n"
           "       tmbspeak --help | --version\n"
           "The speech driver stand-in: installs itself at the first free interrupt from\n"
           "60h to 6Fh (or the one given) and speaks what the programs send it.\n"
           "  --int 6X          the interrupt to take (refused when taken)\n"
           "  --foreground      stay attached to the terminal (default: detach)\n"
           "  --engine          espeak (default), speechd (the user's speech-dispatcher),\n"
           "                    none (silent)\n"
           "  --audio           espeak's output: alsa (default) or null (no sound)\n"
           "  --device          the ALSA device (default: default)\n"
           "  --rate, --pitch   espeak: words a minute (80-450), pitch 0-100;\n"
           "                    speechd: -100 to 100 each; none: rate 20-2000\n"
           "  --voice, --language  passed to the engine\n"
           "  --transcript FILE one line per call received, e.g. 1A 00 TEXT, 03 00\n"
           "  --spoken FILE     one line per utterance as it is started, and each cut-off\n"
           "  --braille         show the texts on the braille display too (BRLTTY)\n"
           "  --braille-host HOST  the BRLTTY to reach (BrlAPI's host, e.g. :1); sets\n"
           "                    --braille (default: BRLAPI_HOST, else the local one)\n"
           "  --unload          remove the stand-in (at --int, or the first one found)\n"
           "  --help, --version this text; the version and the engines built in\n";
}

std::string VersionText() {
    std::string engines;
#if TMBSPEAK_HAVE_ESPEAK
    engines += " espeak";
#endif
#if TMBSPEAK_HAVE_SPEECHD
    engines += " speechd";
#endif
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

std::string VectorName(std::uint8_t vector) {
    const char* digits = "0123456789ABCDEF";
    return std::string{digits[vector >> 4], digits[vector & 0x0F], 'h'};
}

} // namespace tmbspeak

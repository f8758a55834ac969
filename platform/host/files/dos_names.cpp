/*
 * Turns host file names into the 8.3 names that DOS programs see, and matches such names against
 * patterns. Byte tables built at compile time decide which characters a name may hold; cutting,
 * checking and aliasing all consult them. In a directory, a host name is first put in its DOS
 * form, then kept as an 8.3 name, given a numbered alias or left out. A name and a pattern meet as
 * 11-character fields of the same layout. Nothing is stored here between calls, so an alias holds
 * only for the list of names it was worked out from.
 */
#include "platform/host/files/dos_names.h"

#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace platform::host {
namespace {

// The bytes a DOS name may hold, wildcards aside: none up to the blank, nor
// DEL, nor "+,./:;<=>[\]|.
constexpr std::array<bool, 256> nameBytes = [] {
    std::array<bool, 256> allowed{};
    // Bytes from 80h up stay allowed, so code page letters pass as name characters.
    for (int c = 0x21; c < 0x100; ++c)
        allowed[c] = c != 0x7F;
    for (char c : std::string_view("\"+,./:;<=>[\\]|"))
        allowed[static_cast<unsigned char>(c)] = false;
    return allowed;
}();

// The same with the wildcards * and ? as name characters.
constexpr std::array<bool, 256> patternBytes = [] {
    std::array<bool, 256> allowed = nameBytes;
    allowed['*'] = allowed['?'] = true;
    return allowed;
}();

constexpr std::array<bool, 256> noWildcards = [] {
    std::array<bool, 256> allowed = nameBytes;
    // The base table still lets both wildcards through; they are shut out here.
    allowed['*'] = allowed['?'] = false;
    return allowed;
}();

const std::array<bool, 256>& NameBytes(bool wildcards) {
    return wildcards ? patternBytes : noWildcards;
}

bool IsNameChar(unsigned char c, bool wildcards) {
    return NameBytes(wildcards)[c];
}

// Every byte of a name's part may be in a DOS name (a dot may not).
bool NameChars(std::string_view part, bool wildcards) {
    const std::array<bool, 256>& allowed = NameBytes(wildcards);
    for (char c : part)
        if (!allowed[static_cast<unsigned char>(c)])
            return false;
    return true;
}

// ASCII upper case, every other byte as it is.
constexpr std::array<char, 256> upperBytes = [] {
    std::array<char, 256> upper{};
    for (int c = 0; c < 256; ++c)
        upper[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}();

} // namespace

std::string UpperName(std::string_view name) {
    std::string upper(name);
    // The cast keeps bytes from 80h up from becoming negative indexes where char is signed.
    for (char& c : upper)
        c = upperBytes[static_cast<unsigned char>(c)];
    return upper;
}

std::string DosFormOfHostName(std::string_view hostName) {
    // ASCII is the same in both.
    if (std::all_of(hostName.begin(), hostName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(hostName);
    // Lengths are later counted on this form: an é, two bytes in UTF-8, takes one of the eight
    // places.
    std::optional<std::string> cp850 = Utf8ToCp850(hostName);
    return cp850 ? *cp850 : std::string(hostName);
}

std::string HostFormOfDosName(std::string_view dosName) {
    // ASCII is the same in both.
    if (std::all_of(dosName.begin(), dosName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(dosName);
    return Cp850ToUtf8(dosName);
}

bool CutToDosName(std::string_view text, bool wildcards, std::string& cut) {
    // One pass: the first dot parts name and extension, any byte but a name
    // character after it (a second dot too) makes it no name.
    const std::array<bool, 256>& allowed = NameBytes(wildcards);
    // The size of the text stands for "no dot yet", so empty text ends with dot at 0 and is
    // refused like a leading dot.
    std::size_t dot = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '.' && dot == text.size())
            dot = i;
        else if (!allowed[c])
            return false;
    }
    if (dot == 0)
        return false;
    // Room for 8 + 1 + 3 characters. README.html has its dot at 6 and an extension of 4, cut to 3:
    // README.htm. The case is kept, and cut is written only on success.
    char held[12];
    std::size_t length = std::min<std::size_t>(dot, 8);
    std::memcpy(held, text.data(), length);
    const std::size_t extension = dot < text.size() ? text.size() - dot - 1 : 0;
    if (extension > 0) {
        held[length++] = '.';
        const std::size_t kept = std::min<std::size_t>(extension, 3);
        std::memcpy(held + length, text.data() + dot + 1, kept);
        length += kept;
    }
    cut.assign(held, length);
    return true;
}

bool IsDosName(std::string_view name) {
    // A name its cut leaves as it is: at most 8 characters of name and 3 of
    // extension, a dot only before an extension.
    std::size_t dot = name.find('.');
    // Without a dot this is the whole name. A second dot falls into the extension, where NameChars
    // refuses it.
    std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > 8 || !NameChars(base, false))
        return false;
    if (dot == std::string_view::npos)
        return true;
    std::string_view ext = name.substr(dot + 1);
    return !ext.empty() && ext.size() <= 3 && NameChars(ext, false);
}

bool TakesAlias(std::string_view dosForm) {
    return !dosForm.empty() && dosForm[0] != '.' && !IsDosName(dosForm);
}

std::string AliasOf(std::string_view dosForm, int number) {
    auto usable = [](std::string_view part, std::size_t most) {
        std::string kept;
        for (char c : part) {
            if (kept.size() == most)
                break;
            // Skipped characters don't count towards the limit: a.b.txt gives AB~1.TXT.
            if (c == ' ' || c == '.')
                continue;
            kept += IsNameChar(static_cast<unsigned char>(c), false) ? c : '_';
        }
        return UpperName(kept);
    };
    std::size_t dot = dosForm.rfind('.');
    std::string_view base = dot == std::string_view::npos ? dosForm : dosForm.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : dosForm.substr(dot + 1);
    std::string tail = "~" + std::to_string(number);
    // At least one of the eight places must be left for the name, so numbers end at 999999.
    if (tail.size() > 7)
        return {};
    // Number 10 makes a tail of 3 and leaves 5 places: MY-LO~10.TXT.
    std::string alias = usable(base, std::min<std::size_t>(6, 8 - tail.size()));
    if (alias.empty())
        return {};
    alias += tail;
    std::string extension = usable(ext, 3);
    if (!extension.empty())
        alias += "." + extension;
    return alias;
}

std::vector<NamedEntry> DosNamesOf(const std::vector<std::string>& hostNames) {
    std::vector<NamedEntry> named;
    std::vector<std::string> taken;
    std::vector<std::pair<std::string, std::size_t>> longNames; // host name, index
    for (std::size_t i = 0; i < hostNames.size(); ++i) {
        std::string dosForm = DosFormOfHostName(hostNames[i]);
        if (IsDosName(dosForm)) {
            // Host names differing only in ASCII case each get an entry with the same DOS name;
            // the caller has to choose between them.
            taken.push_back(UpperName(dosForm));
            named.push_back(NamedEntry{i, taken.back()});
        } else if (TakesAlias(dosForm)) {
            longNames.emplace_back(hostNames[i], i);
        }
    }
    // All 8.3 names are in before the first alias is tried, and sorted for the binary search
    // below.
    std::sort(taken.begin(), taken.end());
    // Byte order makes the numbering independent of the order in which the directory was listed.
    std::sort(longNames.begin(), longNames.end());
    for (const auto& [hostName, index] : longNames) {
        std::string dosForm = DosFormOfHostName(hostName);
        for (int number = 1;; ++number) {
            std::string alias = AliasOf(dosForm, number);
            // Nothing usable in the name, or the numbers have run out: the entry gets no DOS name.
            // This also ends the loop.
            if (alias.empty())
                break;
            auto at = std::lower_bound(taken.begin(), taken.end(), alias);
            if (at != taken.end() && *at == alias)
                continue;
            // Inserting at the place found keeps the list sorted. With LONGFI~1.TXT present,
            // longfilename1.txt takes ~2 and longfilename2.txt then takes ~3.
            taken.insert(at, alias);
            named.push_back(NamedEntry{index, alias});
            break;
        }
    }
    return named;
}

std::string FcbForm(std::string_view name) {
    std::string fcb(11, ' ');
    // Split at the dot, these two would come out as all blanks.
    if (name == "." || name == "..") {
        fcb.replace(0, name.size(), name);
        return fcb;
    }
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    auto fill = [&fcb](std::string_view part, std::size_t start, std::size_t width) {
        for (std::size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                for (std::size_t j = i; j < width; ++j)
                    fcb[start + j] = '?';
                return;
            }
            fcb[start + i] = part[i];
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return UpperName(fcb);
}

bool FcbMatch(const std::string& pattern, const std::string& name) {
    if (pattern.size() != 11 || name.size() != 11)
        return false;
    // Only the name is raised; the pattern is compared as it stands, in upper case as FcbForm
    // gives it.
    std::string upperName = UpperName(name);
    for (std::size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != upperName[i])
            return false;
    return true;
}

} // namespace platform::host

// DOS's 8.3 names: cutting a written name to its 8.3 form, the valid names,
// the FCB form of names and patterns and their matching, and the code page
// of host names as DOS sees them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// ASCII upper case, bytes above 7Fh kept.
std::string UpperName(std::string_view name);
// A host name as DOS sees it: its CP850 bytes when it is UTF-8 whose every
// character CP850 has, else the host's bytes as they stand.
std::string DosFormOfHostName(std::string_view hostName);
// The host name of an entry a program makes: the UTF-8 form of its CP850
// bytes (ASCII as it stands).
std::string HostFormOfDosName(std::string_view dosName);
// Cuts a written component to DOS's 8.3 form (NINECHARS.TXT -> NINECHAR.TXT,
// NAME. -> NAME); false when it is no DOS name. With wildcards, * and ? are
// name characters.
bool CutToDosName(std::string_view text, bool wildcards, std::string& cut);
// True for a name (a host name in its DOS form) that is a DOS 8.3 name as it
// stands.
bool IsDosName(std::string_view name);
// A host name that is no 8.3 name (in its DOS form) and that DOS sees under
// a short alias: every such name but those starting with '.' (the label,
// the host's own hidden files).
bool TakesAlias(std::string_view dosForm);
// The short alias of such a name with its number, as VFAT makes it: the
// first six usable characters of the name before its last dot (blanks and
// dots left out, characters DOS refuses as '_'), '~' and the number (fewer
// characters of the name when the number is longer), then '.' and the
// first three usable characters of the extension, upper case
// ("my-long-notes.txt", 1 -> "MY-LON~1.TXT"). Empty when nothing of the
// name is usable.
std::string AliasOf(std::string_view dosForm, int number);

// The DOS name of each host name of a directory: its 8.3 name, upper case,
// or the alias of a long name. Aliases take the first number that no 8.3
// name of the directory has, in the host names' order, so that a name keeps
// its alias while the directory is unchanged. Names DOS never sees have none.
struct NamedEntry {
    std::size_t index; // of the host name given
    std::string dosName;
};
std::vector<NamedEntry> DosNamesOf(const std::vector<std::string>& hostNames);

// DOS's 11-character form of a name or pattern: name and extension padded
// with blanks to 8 and 3, '*' filling its field with '?'. "." and ".." keep
// their dots.
std::string FcbForm(std::string_view name);
// A pattern in FCB form against a name in FCB form: '?' matches any character
// (a blank too), other characters match case-insensitively.
bool FcbMatch(const std::string& pattern, const std::string& name);

} // namespace platform::host

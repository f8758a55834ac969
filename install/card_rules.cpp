// The four speech cards and the card question.
#include "install/card_rules.h"

#include <array>

namespace tmbinstall {

namespace {

// The names are unique, so the order of the entries does not affect the lookup.
constexpr std::array<CardRule, 4> cardRules{{
    {"MELO_AR", "c:\\tesk", "tmbar", "tmbar.exe", "\\tesk_ar", CardFiles::allFiles, true},
    {"MELO_ARL", "c:\\tesk", "tmbarlng", "tmbarlng.exe", "\\tesk_arl", CardFiles::allFiles, true},
    {"MELO_PSO", "c:\\sonalx", "tmbpsola", "tmbpsola.com", "\\tesk_pso", CardFiles::psolaDictionary,
     false},
    {"MELO_PLU", "c:\\sonalx", "tmbplus", "tmbplus.com", "\\tesk_plu", CardFiles::allFiles, false},
}};

} // namespace

// The match is exact, case included. The pointer leads into a constant table, so it stays valid
// for the whole run and must not be freed.
const CardRule* FindCardRule(const std::string& name) {
    for (const CardRule& rule : cardRules)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

// For MELO_AR and C:\TMB this gives "Device = C:\TMB\tesk_ar\synthe.sys".
std::string CardConfigLine(const CardRule& rule, const std::string& mainDir) {
    return "Device = " + mainDir + std::string(rule.cardDirectory) + "\\synthe.sys";
}

// The literal is split after \x8A and \x82 because a hex escape swallows every hex digit that
// follows, and the next letter, d, is one.
const std::string cardQuestion =
    "   Vous devez installer les fichiers d'initialisation des cartes\r\n"
    "(Tesk informatique). Si vous poss\x8A"
    "dez les disquettes timbrale <#2>\r\n"
    "et <#3>, vous pouvez proc\x82"
    "der \x85 leur installation maintenant...\r\n"
    "Installation maintenant? <O> ou <N> : ";

} // namespace tmbinstall

#include "speechdrv/character_names.h"

#include <array>

namespace tmbspeak {

namespace {

struct Names {
    const char* english;
    const char* french;
};

// Indexed by the CP850 byte.
constexpr std::array<Names, 256> names = {{
    {"null", "nul"},                        // 00h
    {"control A", "contr\xC3\xB4le A"},     // 01h
    {"control B", "contr\xC3\xB4le B"},     // 02h
    {"control C", "contr\xC3\xB4le C"},     // 03h
    {"control D", "contr\xC3\xB4le D"},     // 04h
    {"control E", "contr\xC3\xB4le E"},     // 05h
    {"control F", "contr\xC3\xB4le F"},     // 06h
    {"bell", "sonnerie"},                   // 07h
    {"backspace", "retour arri\xC3\xA8re"}, // 08h
    {"tab", "tabulation"},                  // 09h
    {"line feed", "saut de ligne"},         // 0Ah
    {"control K", "contr\xC3\xB4le K"},     // 0Bh
    {"form feed", "saut de page"},          // 0Ch
    {"return", "entr\xC3\xA9"
               "e"},                    // 0Dh
    {"control N", "contr\xC3\xB4le N"}, // 0Eh
    {"control O", "contr\xC3\xB4le O"}, // 0Fh
    {"control P", "contr\xC3\xB4le P"}, // 10h
    {"control Q", "contr\xC3\xB4le Q"}, // 11h
    {"control R", "contr\xC3\xB4le R"}, // 12h
    {"control S", "contr\xC3\xB4le S"}, // 13h
    {"control T", "contr\xC3\xB4le T"}, // 14h
    {"control U", "contr\xC3\xB4le U"}, // 15h
    {"control V", "contr\xC3\xB4le V"}, // 16h
    {"control W", "contr\xC3\xB4le W"}, // 17h
    {"control X", "contr\xC3\xB4le X"}, // 18h
    {"control Y", "contr\xC3\xB4le Y"}, // 19h
    {"end of file", "fin de fichier"},  // 1Ah
    {"escape", "\xC3\xA9"
               "chappement"},                            // 1Bh
    {"control \\", "contr\xC3\xB4le \\"},                // 1Ch
    {"control ]", "contr\xC3\xB4le ]"},                  // 1Dh
    {"control ^", "contr\xC3\xB4le ^"},                  // 1Eh
    {"control _", "contr\xC3\xB4le _"},                  // 1Fh
    {"space", "espace"},                                 // 20h
    {"exclamation mark", "point d'exclamation"},         // 21h !
    {"quote", "guillemet"},                              // 22h "
    {"number sign", "di\xC3\xA8se"},                     // 23h #
    {"dollar", "dollar"},                                // 24h $
    {"percent", "pour cent"},                            // 25h %
    {"ampersand", "et commercial"},                      // 26h &
    {"apostrophe", "apostrophe"},                        // 27h '
    {"left parenthesis", "parenth\xC3\xA8se ouvrante"},  // 28h (
    {"right parenthesis", "parenth\xC3\xA8se fermante"}, // 29h )
    {"star", "\xC3\xA9toile"},                           // 2Ah *
    {"plus", "plus"},                                    // 2Bh +
    {"comma", "virgule"},                                // 2Ch ,
    {"dash", "tiret"},                                   // 2Dh -
    {"dot", "point"},                                    // 2Eh .
    {"slash", "barre oblique"},                          // 2Fh /
    {"0", "0"},                                          // 30h 0
    {"1", "1"},                                          // 31h 1
    {"2", "2"},                                          // 32h 2
    {"3", "3"},                                          // 33h 3
    {"4", "4"},                                          // 34h 4
    {"5", "5"},                                          // 35h 5
    {"6", "6"},                                          // 36h 6
    {"7", "7"},                                          // 37h 7
    {"8", "8"},                                          // 38h 8
    {"9", "9"},                                          // 39h 9
    {"colon", "deux points"},                            // 3Ah :
    {"semicolon", "point virgule"},                      // 3Bh ;
    {"less than", "inf\xC3\xA9rieur"},                   // 3Ch <
    {"equals", "\xC3\xA9gal"},                           // 3Dh =
    {"greater than", "sup\xC3\xA9rieur"},                // 3Eh >
    {"question mark", "point d'interrogation"},          // 3Fh ?
    {"at", "arobase"},                                   // 40h @
    {"A", "A"},                                          // 41h A
    {"B", "B"},                                          // 42h B
    {"C", "C"},                                          // 43h C
    {"D", "D"},                                          // 44h D
    {"E", "E"},                                          // 45h E
    {"F", "F"},                                          // 46h F
    {"G", "G"},                                          // 47h G
    {"H", "H"},                                          // 48h H
    {"I", "I"},                                          // 49h I
    {"J", "J"},                                          // 4Ah J
    {"K", "K"},                                          // 4Bh K
    {"L", "L"},                                          // 4Ch L
    {"M", "M"},                                          // 4Dh M
    {"N", "N"},                                          // 4Eh N
    {"O", "O"},                                          // 4Fh O
    {"P", "P"},                                          // 50h P
    {"Q", "Q"},                                          // 51h Q
    {"R", "R"},                                          // 52h R
    {"S", "S"},                                          // 53h S
    {"T", "T"},                                          // 54h T
    {"U", "U"},                                          // 55h U
    {"V", "V"},                                          // 56h V
    {"W", "W"},                                          // 57h W
    {"X", "X"},                                          // 58h X
    {"Y", "Y"},                                          // 59h Y
    {"Z", "Z"},                                          // 5Ah Z
    {"left bracket", "crochet ouvrant"},                 // 5Bh [
    {"backslash", "barre oblique inverse"},              // 5Ch (backslash)
    {"right bracket", "crochet fermant"},                // 5Dh ]
    {"caret", "accent circonflexe"},                     // 5Eh ^
    {"underscore", "soulign\xC3\xA9"},                   // 5Fh _
    {"grave accent", "accent grave"},                    // 60h `
    {"a", "a"},                                          // 61h a
    {"b", "b"},                                          // 62h b
    {"c", "c"},                                          // 63h c
    {"d", "d"},                                          // 64h d
    {"e", "e"},                                          // 65h e
    {"f", "f"},                                          // 66h f
    {"g", "g"},                                          // 67h g
    {"h", "h"},                                          // 68h h
    {"i", "i"},                                          // 69h i
    {"j", "j"},                                          // 6Ah j
    {"k", "k"},                                          // 6Bh k
    {"l", "l"},                                          // 6Ch l
    {"m", "m"},                                          // 6Dh m
    {"n", "n"},                                          // 6Eh n
    {"o", "o"},                                          // 6Fh o
    {"p", "p"},                                          // 70h p
    {"q", "q"},                                          // 71h q
    {"r", "r"},                                          // 72h r
    {"s", "s"},                                          // 73h s
    {"t", "t"},                                          // 74h t
    {"u", "u"},                                          // 75h u
    {"v", "v"},                                          // 76h v
    {"w", "w"},                                          // 77h w
    {"x", "x"},                                          // 78h x
    {"y", "y"},                                          // 79h y
    {"z", "z"},                                          // 7Ah z
    {"left brace", "accolade ouvrante"},                 // 7Bh {
    {"vertical bar", "barre verticale"},                 // 7Ch |
    {"right brace", "accolade fermante"},                // 7Dh }
    {"tilde", "tilde"},                                  // 7Eh ~
    {"delete", "suppression"},                           // 7Fh
    {"capital C cedilla", "C majuscule c\xC3\xA9"
                          "dille"},           // 80h Ç
    {"u diaeresis", "u tr\xC3\xA9ma"},        // 81h ü
    {"e acute", "e accent aigu"},             // 82h é
    {"a circumflex", "a accent circonflexe"}, // 83h â
    {"a diaeresis", "a tr\xC3\xA9ma"},        // 84h ä
    {"a grave", "a accent grave"},            // 85h à
    {"a ring", "a rond en chef"},             // 86h å
    {"c cedilla", "c c\xC3\xA9"
                  "dille"},                                             // 87h ç
    {"e circumflex", "e accent circonflexe"},                           // 88h ê
    {"e diaeresis", "e tr\xC3\xA9ma"},                                  // 89h ë
    {"e grave", "e accent grave"},                                      // 8Ah è
    {"i diaeresis", "i tr\xC3\xA9ma"},                                  // 8Bh ï
    {"i circumflex", "i accent circonflexe"},                           // 8Ch î
    {"i grave", "i accent grave"},                                      // 8Dh ì
    {"capital A diaeresis", "A majuscule tr\xC3\xA9ma"},                // 8Eh Ä
    {"capital A ring", "A majuscule rond en chef"},                     // 8Fh Å
    {"capital E acute", "E majuscule accent aigu"},                     // 90h É
    {"ae", "e dans l'a"},                                               // 91h æ
    {"capital ae", "E dans l'A majuscule"},                             // 92h Æ
    {"o circumflex", "o accent circonflexe"},                           // 93h ô
    {"o diaeresis", "o tr\xC3\xA9ma"},                                  // 94h ö
    {"o grave", "o accent grave"},                                      // 95h ò
    {"u circumflex", "u accent circonflexe"},                           // 96h û
    {"u grave", "u accent grave"},                                      // 97h ù
    {"y diaeresis", "y tr\xC3\xA9ma"},                                  // 98h ÿ
    {"capital O diaeresis", "O majuscule tr\xC3\xA9ma"},                // 99h Ö
    {"capital U diaeresis", "U majuscule tr\xC3\xA9ma"},                // 9Ah Ü
    {"o stroke", "o barr\xC3\xA9"},                                     // 9Bh ø
    {"pound", "livre"},                                                 // 9Ch £
    {"capital O stroke", "O majuscule barr\xC3\xA9"},                   // 9Dh Ø
    {"times", "multipli\xC3\xA9 par"},                                  // 9Eh ×
    {"florin", "florin"},                                               // 9Fh ƒ
    {"a acute", "a accent aigu"},                                       // A0h á
    {"i acute", "i accent aigu"},                                       // A1h í
    {"o acute", "o accent aigu"},                                       // A2h ó
    {"u acute", "u accent aigu"},                                       // A3h ú
    {"n tilde", "n tilde"},                                             // A4h ñ
    {"capital N tilde", "N majuscule tilde"},                           // A5h Ñ
    {"feminine ordinal", "indicateur ordinal f\xC3\xA9minin"},          // A6h ª
    {"masculine ordinal", "indicateur ordinal masculin"},               // A7h º
    {"inverted question mark", "point d'interrogation invers\xC3\xA9"}, // A8h ¿
    {"registered", "marque d\xC3\xA9pos\xC3\xA9"
                   "e"},                                                  // A9h ®
    {"not sign", "n\xC3\xA9gation"},                                      // AAh ¬
    {"one half", "un demi"},                                              // ABh ½
    {"one quarter", "un quart"},                                          // ACh ¼
    {"inverted exclamation mark", "point d'exclamation invers\xC3\xA9"},  // ADh ¡
    {"left guillemet", "guillemet ouvrant"},                              // AEh «
    {"right guillemet", "guillemet fermant"},                             // AFh »
    {"light shade", "ombre l\xC3\xA9g\xC3\xA8re"},                        // B0h ░
    {"medium shade", "ombre moyenne"},                                    // B1h ▒
    {"dark shade", "ombre forte"},                                        // B2h ▓
    {"vertical line", "ligne verticale"},                                 // B3h │
    {"right tee", "jonction droite"},                                     // B4h ┤
    {"capital A acute", "A majuscule accent aigu"},                       // B5h Á
    {"capital A circumflex", "A majuscule accent circonflexe"},           // B6h Â
    {"capital A grave", "A majuscule accent grave"},                      // B7h À
    {"copyright", "copyright"},                                           // B8h ©
    {"double right tee", "jonction droite double"},                       // B9h ╣
    {"double vertical line", "ligne verticale double"},                   // BAh ║
    {"double top right corner", "coin sup\xC3\xA9rieur droit double"},    // BBh ╗
    {"double bottom right corner", "coin inf\xC3\xA9rieur droit double"}, // BCh ╝
    {"cent", "cent"},                                                     // BDh ¢
    {"yen", "yen"},                                                       // BEh ¥
    {"top right corner", "coin sup\xC3\xA9rieur droit"},                  // BFh ┐
    {"bottom left corner", "coin inf\xC3\xA9rieur gauche"},               // C0h └
    {"bottom tee", "jonction inf\xC3\xA9rieure"},                         // C1h ┴
    {"top tee", "jonction sup\xC3\xA9rieure"},                            // C2h ┬
    {"left tee", "jonction gauche"},                                      // C3h ├
    {"horizontal line", "ligne horizontale"},                             // C4h ─
    {"cross", "croisement"},                                              // C5h ┼
    {"a tilde", "a tilde"},                                               // C6h ã
    {"capital A tilde", "A majuscule tilde"},                             // C7h Ã
    {"double bottom left corner", "coin inf\xC3\xA9rieur gauche double"}, // C8h ╚
    {"double top left corner", "coin sup\xC3\xA9rieur gauche double"},    // C9h ╔
    {"double bottom tee", "jonction inf\xC3\xA9rieure double"},           // CAh ╩
    {"double top tee", "jonction sup\xC3\xA9rieure double"},              // CBh ╦
    {"double left tee", "jonction gauche double"},                        // CCh ╠
    {"double horizontal line", "ligne horizontale double"},               // CDh ═
    {"double cross", "croisement double"},                                // CEh ╬
    {"currency sign", "symbole mon\xC3\xA9taire"},                        // CFh ¤
    {"eth", "eth"},                                                       // D0h ð
    {"capital eth", "eth majuscule"},                                     // D1h Ð
    {"capital E circumflex", "E majuscule accent circonflexe"},           // D2h Ê
    {"capital E diaeresis", "E majuscule tr\xC3\xA9ma"},                  // D3h Ë
    {"capital E grave", "E majuscule accent grave"},                      // D4h È
    {"dotless i", "i sans point"},                                        // D5h ı
    {"capital I acute", "I majuscule accent aigu"},                       // D6h Í
    {"capital I circumflex", "I majuscule accent circonflexe"},           // D7h Î
    {"capital I diaeresis", "I majuscule tr\xC3\xA9ma"},                  // D8h Ï
    {"bottom right corner", "coin inf\xC3\xA9rieur droit"},               // D9h ┘
    {"top left corner", "coin sup\xC3\xA9rieur gauche"},                  // DAh ┌
    {"full block", "bloc plein"},                                         // DBh █
    {"lower half block", "demi bloc inf\xC3\xA9rieur"},                   // DCh ▄
    {"broken bar", "barre bris\xC3\xA9"
                   "e"},                                        // DDh ¦
    {"capital I grave", "I majuscule accent grave"},            // DEh Ì
    {"upper half block", "demi bloc sup\xC3\xA9rieur"},         // DFh ▀
    {"capital O acute", "O majuscule accent aigu"},             // E0h Ó
    {"sharp s", "s dur allemand"},                              // E1h ß
    {"capital O circumflex", "O majuscule accent circonflexe"}, // E2h Ô
    {"capital O grave", "O majuscule accent grave"},            // E3h Ò
    {"o tilde", "o tilde"},                                     // E4h õ
    {"capital O tilde", "O majuscule tilde"},                   // E5h Õ
    {"micro", "micro"},                                         // E6h µ
    {"thorn", "thorn"},                                         // E7h þ
    {"capital thorn", "thorn majuscule"},                       // E8h Þ
    {"capital U acute", "U majuscule accent aigu"},             // E9h Ú
    {"capital U circumflex", "U majuscule accent circonflexe"}, // EAh Û
    {"capital U grave", "U majuscule accent grave"},            // EBh Ù
    {"y acute", "y accent aigu"},                               // ECh ý
    {"capital Y acute", "Y majuscule accent aigu"},             // EDh Ý
    {"macron", "macron"},                                       // EEh ¯
    {"acute accent", "accent aigu"},                            // EFh ´
    {"soft hyphen", "trait d'union conditionnel"},              // F0h ­
    {"plus or minus", "plus ou moins"},                         // F1h ±
    {"double underscore", "double soulign\xC3\xA9"},            // F2h ‗
    {"three quarters", "trois quarts"},                         // F3h ¾
    {"pilcrow", "pied de mouche"},                              // F4h ¶
    {"section", "paragraphe"},                                  // F5h §
    {"divided by", "divis\xC3\xA9 par"},                        // F6h ÷
    {"cedilla", "c\xC3\xA9"
                "dille"},          // F7h ¸
    {"degree", "degr\xC3\xA9"},    // F8h °
    {"diaeresis", "tr\xC3\xA9ma"}, // F9h ¨
    {"middle dot", "point m\xC3\xA9"
                   "dian"},                  // FAh ·
    {"superscript one", "exposant un"},      // FBh ¹
    {"superscript three", "exposant trois"}, // FCh ³
    {"superscript two", "exposant deux"},    // FDh ²
    {"black square", "carr\xC3\xA9 noir"},   // FEh ■
    {"no-break space", "espace ins\xC3\xA9"
                       "cable"}, // FFh  
}};

} // namespace

NameLanguage NameLanguageFor(const std::string& language) {
    bool french = language.size() >= 2 && (language[0] == 'f' || language[0] == 'F') &&
                  (language[1] == 'r' || language[1] == 'R');
    return french ? NameLanguage::french : NameLanguage::english;
}

std::string CharacterName(std::uint8_t character, NameLanguage language) {
    const Names& entry = names[character];
    return language == NameLanguage::french ? entry.french : entry.english;
}

} // namespace tmbspeak

// The main menu (entries 1 to 8) and the profile sub-menu (9 to 11).
#include "install/menus.h"

namespace tmbinstall {

// Holds two menus in one table, told apart by the base given to ChooseFromMenu: 0 for the main
// menu, 8 for the sub-menu. Inserting or moving a line changes which action a choice runs. The 14
// entries without an initialiser have empty texts.
const std::array<MenuItem, 25> MenuTable = {{
    {"CUSTOMISE", "Allows to specify the various directory names used."},
    {"TIMBRALE", "Installs the main program and its related files."},
    {"DRIVERS", "Installs one vocal synthesizer driver or more."},
    {"PROFILES", "Installs one profile and dictionary file or more."},
    {"UTILITIES", "Installs the optional desk utilities."},
    {"MANUAL", "Read the manual now."},
    {"WINDOWS 3.1", "Installation of the screen reader for WINDOWS 3.1."},
    {"EXIT", "Exits the installation program."},
    {"PARTIAL", "Installs one chosen profile and dictionary file or more."},
    {"COMPLETE", "Installs the whole profile and dictionary files."},
    {"RETURN", "Returns to the main menu."},
}};

} // namespace tmbinstall

/*
 * Lists what a directory holds and builds the exact text, with DOS line ends, that the installed
 * batch files must have when everything is under c:\timbrale.
 */
#include "tests/install/installed_files.h"

#include <algorithm>

namespace installtest {

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    if (std::filesystem::exists(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to be compared with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string DriverBatch(const std::string& driver, char option) {
    return "@echo off\r\nset timbrale=c:\\timbrale\r\nc:\\timbrale\\" + driver + " " +
           std::string(1, option) + "\r\nc:\\timbrale\\timbrale\r\nset timbrale=\r\n";
}

const std::string offBatch = "@echo off\r\nc:\\timbrale\\timbrale 0\r\n";
const std::string manualBatch = "@echo off\r\nc:\\timbrale\\timbrale /1:TMBDOC\r\n"
                                "c:\\timbrale\\Tmbdoc c:\\timbrale\r\n"
                                "c:\\timbrale\\timbrale /1:standard\r\n";

} // namespace installtest

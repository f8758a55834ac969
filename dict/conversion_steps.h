// The four steps of a conversion. A step that fails in a way the converter
// foresees (a file it cannot open or delete) sets conversionOk to false;
// every other file error ends the program with the run time's error report.
#pragma once

#include <string>

namespace tmbdicnv {

// True from the start of a conversion until a step fails.
extern bool conversionOk;

// NAME.DIC, line by line, into one record per line in NAME.TPR.
void CreateTempFile(const std::string& name);
// NAME.TPR sorted by key, in place.
void SortTempFile(const std::string& name);
// NAME.TPR written out as the dictionary file.
void BuildDictionaryFile(const std::string& name);
// NAME.TPR deleted.
void DeleteTempFile(const std::string& name);

} // namespace tmbdicnv

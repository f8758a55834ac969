// The four steps of a conversion. A step that fails in a way the converter
// foresees (a file it cannot open or delete) sets the state's conversionOk to false;
// every other file error ends the program with the run time's error report.
#pragma once

#include "common/speech.h"
#include "dict/record_sort.h"

#include <string>

namespace tmbdicnv {

// What a conversion keeps from step to step, owned by the program's entry
// point for the time of the run.
struct ConversionState {
    SpeechState speech; // found at the start of the run
    // True from the start of a conversion until a step fails.
    bool conversionOk = false;
    SortCounters sortCounters;
};

// NAME.DIC, line by line, into one record per line in NAME.TPR.
void CreateTempFile(ConversionState& state, const std::string& name);
// NAME.TPR sorted by key, in place.
void SortTempFile(ConversionState& state, const std::string& name);
// NAME.TPR written out as the dictionary file.
void BuildDictionaryFile(ConversionState& state, const std::string& name);
// NAME.TPR deleted.
void DeleteTempFile(ConversionState& state, const std::string& name);

} // namespace tmbdicnv

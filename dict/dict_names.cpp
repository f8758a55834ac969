// Names of the source, temporary and result files.
#include "dict/dict_names.h"

namespace tmbdicnv {

namespace {

// Source and temporary names only gain an extension; result and build names both pass through
// ResultName, so they differ in extension alone.
constexpr std::size_t paddedLength = 8;
constexpr std::size_t maxResultName = 12;

} // namespace

std::string SourceFileName(const std::string& name) {
    return name + ".DIC";
}

std::string TempFileName(const std::string& name) {
    return name + ".TPR";
}

std::string ResultName(const std::string& name) {
    std::string result = name;
    // A drive or directory counts toward the length: "abc" becomes "abc-----", "C:\abc" becomes
    // "C:\abc--".
    if (result.size() < paddedLength)
        result.append(paddedLength - result.size(), '-');
    if (result.size() > maxResultName)
        result.resize(maxResultName);
    return result;
}

std::string ResultFileName(const std::string& name) {
    return ResultName(name) + ".DTN";
}

std::string BuildFileName(const std::string& name) {
    return ResultName(name) + ".$$$";
}

} // namespace tmbdicnv

// tmbspeak loads an engine's, the audio device's and the braille display's
// libraries when it first uses them: a run that uses none (--version, --help,
// --unload) maps none of them, as the dynamic loader's own report shows.
#include "tests/support/run_binary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LibraryLoading, ARunWithoutAnEngineMapsNoneOfTheEnginesLibraries) {
    const std::vector<std::vector<std::string>> runs = {{"--version"}, {"--help"}};
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments.front());
        testsupport::RunOptions options;
        options.env["LD_DEBUG"] = "libs";
        auto run = testsupport::RunBinary(testsupport::Program("tmbspeak"), arguments, options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The loader's report is there at all: the libc it maps.
        ASSERT_NE(run.err.find("libc.so"), std::string::npos) << run.err;
        for (const char* library : {"libespeak-ng.so", "libspeechd.so", "libasound.so",
                                    "libbrlapi.so", "libglib-2.0.so", "libpulse"})
            EXPECT_EQ(run.err.find(library), std::string::npos) << library << "\n" << run.err;
    }
}

} // namespace

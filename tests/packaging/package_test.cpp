// The Debian package as CPack makes it from this build: its control fields
// and dependencies, its files, and a program run from an extracted copy.
#include "tests/packaging/packaging_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace packagingtest {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DebianPackage, IsMadeInspectedAndRunsFromAnExtractedRoot) {
    testsupport::TempDir dir;
    auto cpack = RunTool("cpack", {"-G", "DEB", "-B", dir.path().string(), "--config",
                                   (BuildDir() / "CPackConfig.cmake").string()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().extension() == ".deb")
            deb = entry.path();
    ASSERT_FALSE(deb.empty()) << cpack.out;
    EXPECT_EQ(deb.filename().string().rfind(std::string("timbrale_") + TIMBRALE_VERSION + "_", 0),
              0u)
        << deb;

    auto info = RunTool("dpkg-deb", {"-I", deb.string()});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_TRUE(Contains(info.out, " Package: timbrale\n")) << info.out;
    EXPECT_TRUE(Contains(info.out, std::string(" Version: ") + TIMBRALE_VERSION + "\n"))
        << info.out;
    EXPECT_TRUE(Contains(info.out, " Description: TIMBRALE utilities")) << info.out;
    // The engines this build has are the package's dependencies.
    std::string engines = BuiltVersionText();
    struct EngineLibrary {
        const char* engine;
        const char* package;
    };
    for (auto [engine, package] :
         {EngineLibrary{" espeak", "libespeak-ng1"}, EngineLibrary{" speechd", "libspeechd2"},
          EngineLibrary{" alsa", "libasound2"}})
        EXPECT_EQ(Contains(engines, engine), Contains(info.out, package))
            << package << " in the dependencies, " << engine << " in " << engines;

    auto contents = RunTool("dpkg-deb", {"-c", deb.string()});
    ASSERT_EQ(contents.exitCode, 0) << contents.err;
    for (const auto& program : BuiltPrograms()) {
        EXPECT_TRUE(Contains(contents.out, " ./usr/bin/" + program + "\n")) << program;
        EXPECT_TRUE(Contains(contents.out, " ./usr/share/man/man1/" + program + ".1\n")) << program;
    }
    EXPECT_TRUE(Contains(contents.out, " ./usr/lib/systemd/user/tmbspeak.service\n"));
    EXPECT_TRUE(Contains(contents.out, " ./usr/share/doc/timbrale/README.md\n"));
    EXPECT_FALSE(Contains(contents.out, " ./usr/bin/install\n"));

    fs::path root = dir / "root";
    auto extract = RunTool("dpkg", {"-x", deb.string(), root.string()});
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    EXPECT_TRUE(Contains(testsupport::ReadBytes(root / "usr/lib/systemd/user/tmbspeak.service"),
                         "\nExecStart=/usr/bin/tmbspeak --foreground"));
    fs::create_directories(dir / "work");
    testsupport::RunOptions inWork;
    inWork.workDir = dir / "work";
    auto usage = testsupport::RunBinary(root / "usr/bin/tmbraprt", {}, inWork);
    EXPECT_EQ(usage.exitCode, 0) << usage.err;
    EXPECT_TRUE(Contains(usage.out, "Type in a profile name")) << usage.out;
    auto version = testsupport::RunBinary(root / "usr/bin/tmbspeak", {"--version"});
    EXPECT_EQ(version.out, engines);
}

} // namespace
} // namespace packagingtest

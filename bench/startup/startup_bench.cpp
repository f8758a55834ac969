// The start-up of each program of the suite beside /bin/true, measured in the
// same run: each program started with arguments that end it at once (a file
// that is not there, or the wrong place to install from; tmbspeak --version),
// headless, with no speech driver, turn about with /bin/true so that both see the same load.
// Prints the medians of each, wall-clock and processor time, and their
// ratios (the processor time is the steadier on a busy machine).
//
//   startup_bench BIN_DIR [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* name;
    std::vector<std::string> args;
};

const Program programs[] = {
    {"tmbtexte", {"NOSUCH"}},
    {"tmbdoc", {}},
    {"tmbraprt", {"NOSUCH"}},
    {"tmbcnv20", {"NOSUCH"}},
    {"tmbdicnv", {"NOSUCH"}},
    {"tmbinstall", {}},
    // The speech driver stand-in as far as its libraries: it maps an
    // engine's only when the engine starts.
    {"tmbspeak", {"--version"}},
};

struct Times {
    double wall = -1; // microseconds from the start of the program to its end
    double cpu = -1;  // microseconds of processor time, its own and the system's
};

Times RunOnce(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = -1;
    int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return {};
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        ;
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {}; // not started, or not ended well
    const auto micros = [](const timeval& t) { return t.tv_sec * 1e6 + t.tv_usec; };
    return {std::chrono::duration<double, std::micro>(end - start).count(),
            micros(usage.ru_utime) + micros(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: startup_bench BIN_DIR [RUNS]\n");
        return 2;
    }
    const std::filesystem::path bin = std::filesystem::absolute(argv[1]);
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 200;
    // An empty directory, and a speech driver's directory that holds none.
    char scratch[] = "/tmp/startupbench.XXXXXX";
    if (!mkdtemp(scratch)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = scratch;
    std::filesystem::create_directory(dir / "run");
    setenv("TIMBRALE_RUNTIME_DIR", (dir / "run").c_str(), 1);
    std::filesystem::current_path(dir);

    std::printf("%-12s %10s %10s %7s   %10s %10s %7s\n", "program", "wall us", "true us", "ratio",
                "cpu us", "true us", "ratio");
    int status = 0;
    for (const Program& program : programs) {
        const std::string path = (bin / program.name).string();
        std::vector<double> wall, trueWall, cpu, trueCpu;
        for (int i = 0; i < runs; ++i) {
            const Times a = RunOnce(path, program.args);
            const Times b = RunOnce("/bin/true", {});
            if (a.wall < 0 || b.wall < 0) {
                std::fprintf(stderr, "%s did not run and end well\n", program.name);
                status = 1;
                break;
            }
            wall.push_back(a.wall);
            trueWall.push_back(b.wall);
            cpu.push_back(a.cpu);
            trueCpu.push_back(b.cpu);
        }
        if (wall.empty())
            continue;
        const double w = Median(wall), tw = Median(trueWall);
        const double c = Median(cpu), tc = Median(trueCpu);
        std::printf("%-12s %10.0f %10.0f %6.2fx   %10.0f %10.0f %6.2fx\n", program.name, w, tw,
                    w / tw, c, tc, tc > 0 ? c / tc : 0.0);
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return status;
}

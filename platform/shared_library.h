// A library of the host loaded when it is first used, not when the program
// starts: the console's tone loads ALSA at the first tone, and tmbspeak its
// engine, audio device or braille display (mapping every engine's libraries,
// some forty with what they need, was most of a start-up that uses one
// engine, or none). Each user of a library keeps a table of the functions it
// calls, found once. Not for the programs: they reach no host library.
#pragma once

#ifdef TIMBRALE_PROGRAM_SOURCE
#error "platform/shared_library.h is the platform's own, not a program's"
#endif

#include <string>

namespace platform {

class SharedLibrary {
  public:
    SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // The library stays loaded for the rest of the run: an engine's
    // library, or ALSA's sound server plugins, keep threads of their own
    // until the process ends.
    ~SharedLibrary() = default;

    // Loads the library of that name (its SONAME); false, with error saying
    // why, when it cannot be loaded.
    bool Open(const char* soname, std::string& error);
    // Points function at the library's function of that name; false, with
    // error set, when the library has none.
    template <typename Function>
    bool Find(const char* name, Function& function, std::string& error) {
        function = reinterpret_cast<Function>(Symbol(name, error));
        return function != nullptr;
    }

  private:
    void* Symbol(const char* name, std::string& error);

    void* handle_ = nullptr;
    std::string soname_;
};

// The table of a library's calls, loaded at its first use and kept for the
// run: find(library, calls, error) fills the table from the library opened.
// Null, with error saying why, when the library or one of its calls is not
// there (every later use is told the same).
template <typename Calls, typename Finder>
const Calls* LoadCalls(const char* soname, Finder find, std::string& error) {
    static SharedLibrary library;
    static Calls calls;
    static std::string failure;
    static const bool loaded = [&] {
        Calls found;
        if (!library.Open(soname, failure) || !find(library, found, failure))
            return false;
        calls = found;
        return true;
    }();
    if (!loaded)
        error = failure;
    return loaded ? &calls : nullptr;
}

} // namespace platform

// Included first in every source file of the programs (never in platform/host
// or in tests): the standard headers the programs may use are included here,
// then the names of the host's own services are poisoned, so that a program
// that calls the host directly does not compile. The programs reach files,
// the console, the environment and the process only through platform/.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// C stdio and its streams.
#pragma GCC poison printf fprintf sprintf snprintf vprintf vfprintf puts fputs fputc putc putchar
#pragma GCC poison fopen freopen fclose fread fwrite fgets fgetc getc getchar fflush fseek ftell
#pragma GCC poison scanf fscanf sscanf perror tmpfile tmpnam popen pclose
#pragma GCC poison dprintf vdprintf fdopen fopen64 freopen64 tmpfile64 tempnam tmpnam_r fileno
#pragma GCC poison rename renameat renameat2 setbuf setvbuf getline getdelim vscanf vfscanf
#pragma GCC poison fputs_unlocked fwrite_unlocked fputc_unlocked putc_unlocked putchar_unlocked
#pragma GCC poison fgets_unlocked fread_unlocked fgetc_unlocked getc_unlocked getchar_unlocked
// C++ streams.
#pragma GCC poison cout cerr clog cin ifstream ofstream fstream filebuf
// POSIX I/O, processes and the environment.
#pragma GCC poison open openat creat read write pread pwrite lseek close unlink rmdir mkdir
#pragma GCC poison stat fstat lstat opendir readdir closedir chdir getcwd access chmod
#pragma GCC poison fork vfork execv execve execvp execl execlp posix_spawn waitpid system
#pragma GCC poison getenv setenv putenv unsetenv environ exit _exit quick_exit atexit
#pragma GCC poison secure_getenv clearenv _Exit abort at_quick_exit realpath
#pragma GCC poison mkstemp mkstemps mkostemp mkostemps mkdtemp mktemp poll ppoll
#pragma GCC poison socket connect bind listen accept isatty tcgetattr tcsetattr ioctl signal
// The host's file system, by its name (<chrono> above names it too, so it
// comes first): a program reaches files through platform/dos_files.h only.
#pragma GCC poison filesystem
// Headers of the platform that only its host side and the speech driver
// stand-in may include refuse to be included after this one.
#define TIMBRALE_PROGRAM_SOURCE 1

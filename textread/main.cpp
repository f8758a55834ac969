// tmbtexte: reads an ASCII text file page by page, on the screen and aloud.
#include "platform/program.h"
#include "textread/reader_screen.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, tmbtexte::RunReader);
}

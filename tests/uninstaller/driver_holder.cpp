// Test helper: holds a file of the machine in use, as a loaded driver holds its file, and says "held"
// on its standard output; lets go when its standard input ends.
#include <cstdio>
#include <unistd.h>

#include "platform/win/file_in_use.h"

int main(int argc, char** argv) {
    if (argc != 2 || !win::HoldFileInUse(argv[1]))
        return 1;
    std::puts("held");
    std::fflush(stdout);
    char byte;
    while (::read(0, &byte, 1) > 0) {
    }
    return 0;
}

// LeakSanitizer: fontconfig keeps its parsed configuration, and SDL with X11 keep some state, until
// the process ends; those libraries' allocations are not the program's leaks. Compiled into every
// executable that links the screen (an interface source), so programs and tests alike pick it up.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libSDL2\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n";
}

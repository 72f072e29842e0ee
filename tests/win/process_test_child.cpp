// Started by the process tests. Records its arguments in run/child.args of the machine, each followed
// by a zero byte; given "wait PATH" it then reads the pipe PATH to its end; it exits with the length of
// its first argument.
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const char* prefix = std::getenv("ZORV_PREFIX");
    if (!prefix)
        return 255;
    {
        std::ofstream args(std::string(prefix) + "/run/child.args", std::ios::binary);
        for (int i = 1; i < argc; ++i)
            args << argv[i] << '\0';
    }
    std::string_view line = argc > 1 ? argv[1] : "";
    if (line.starts_with("wait ")) {
        std::ifstream pipe{std::string(line.substr(5))};
        std::string rest;
        std::getline(pipe, rest, '\0');
    }
    return int(line.size() % 256);
}

// The main() of every test program: runs the test file its first argument names (the file's name
// without its folder and extension), with the remaining arguments, as if that file were a program
// of its own. Without an argument, or with an unknown one, it lists the files it holds.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "test_program_entry.h"
#undef main

namespace {

struct Entry {
    std::string name;
    int (*run)(int, char **);
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> all;
    return all;
}

std::string baseName(const char *path)
{
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

zen::test::ProgramEntry::ProgramEntry(const char *file, int (*run)(int, char **))
{
    entries().push_back({baseName(file), run});
}

int main(int argc, char **argv)
{
    const char *wanted = argc > 1 ? argv[1] : "";
    for (const Entry &entry : entries()) {
        if (entry.name != wanted)
            continue;
        // The file's test sees itself as the program: its name (the application's name, which
        // Qt derives from it) is the file's, next to this program.
        std::string self(argv[0]);
        const auto slash = self.find_last_of('/');
        std::string program = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + entry.name;
        argv[1] = program.data();
        return entry.run(argc - 1, argv + 1);
    }
    if (*wanted)
        std::fprintf(stderr, "%s: no test file named %s\n", argv[0], wanted);
    std::fprintf(stderr, "usage: %s <test file> [Qt Test options]; this program holds:\n", argv[0]);
    for (const Entry &entry : entries())
        std::fprintf(stderr, "  %s\n", entry.name.c_str());
    return 2;
}

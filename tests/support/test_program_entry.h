// Forced into every source of a test program (tests/CMakeLists.txt). A program holds the test files
// of one folder; each file keeps its own main(), written as for a program of its own, and this
// header turns that main() into a file-local function registered under the file's name. The
// program's real main() (test_program_main.cpp) runs the one that its first argument names, so
// every test file still runs in a process of its own.
#pragma once

namespace zen::test {
struct ProgramEntry {
    ProgramEntry(const char *file, int (*run)(int, char **));
};
} // namespace zen::test

#define ZEN_TEST_ENTRY_CAT2(a, b) a##b
#define ZEN_TEST_ENTRY_CAT(a, b) ZEN_TEST_ENTRY_CAT2(a, b)
// "int main(int argc, char *argv[]) {" becomes "int static f(int, char **); static const
// ProgramEntry f_entry(__FILE__, f); static int f(int argc, char *argv[]) {": a declaration may
// name its specifiers in any order, so the "int" written before main stays valid.
#define ZEN_TEST_ENTRY(fn)                                                                                             \
    static fn(int, char **);                                                                                           \
    static const ::zen::test::ProgramEntry ZEN_TEST_ENTRY_CAT(fn, _entry)(__FILE__, fn);                               \
    static int fn
#define main ZEN_TEST_ENTRY(ZEN_TEST_ENTRY_CAT(zen_test_file_main_, __COUNTER__))

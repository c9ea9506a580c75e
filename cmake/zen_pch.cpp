// The one source of the targets that build the shared precompiled headers (cmake/ZenvaroBuild.cmake):
// CMake compiles the header from it and nothing else links it.

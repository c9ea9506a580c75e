#pragma once
// What every fuzz target shares: the log silenced (a line per input would be most of the time
// spent), and a check that stops the run with a message when a property does not hold.
#include <QLoggingCategory>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace zenfuzz {

inline void quietLogs()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, qUtf8Printable(detail));
    std::abort();
}

inline void require(bool condition, const char *what, const QString &detail = {})
{
    if (!condition)
        fail(what, detail);
}

} // namespace zenfuzz

// Every target silences the log once, before the first input.
#define ZENFUZZ_INITIALIZE                                                                                             \
    extern "C" int LLVMFuzzerInitialize(int *, char ***)                                                               \
    {                                                                                                                  \
        zenfuzz::quietLogs();                                                                                          \
        return 0;                                                                                                      \
    }

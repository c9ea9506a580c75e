#pragma once
// The client's command line, read with Qt's parser: every setting as --name VALUE (AppSettings::keys),
// --settings FILE, -h/--help and -v/--version. Qt's own options (-platform, -style, ...) are taken
// out of the arguments by the application object before the client reads them (see startup.cpp).
#include <QString>
#include <QStringList>

namespace zen {

struct CommandLineRequest {
    enum class Kind {
        Run,     // start the client
        Help,    // print `text` (the help) and leave with 0
        Version, // print `text` (the version line) and leave with 0
        Error,   // print `text` (the error and the hint to --help) to the error output, leave with 2
    };
    Kind kind = Kind::Run;
    QString text;
};

// Reads the process arguments (the first is the program). A wrong command line wins over --help.
CommandLineRequest readCommandLine(const QStringList &args, const QString &version);

// The help: every option with its environment variable and settings key, the order in which the
// sources of a setting win, and where the settings files are read.
QString commandLineHelp();

} // namespace zen

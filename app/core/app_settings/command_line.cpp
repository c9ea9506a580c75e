/*
 * Describes the client's options to Qt's parser and turns the arguments into a request: run, or
 * print a text and leave. The same description serves both the parsing and the help, so the two
 * accept and show the same options. Values of settings are only checked for presence here;
 * AppSettings::load() reads them from the arguments itself.
 */
#include "core/app_settings/command_line.h"

#include "core/app_settings/app_settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace zen {

namespace {

// The installed command, as the help and the errors name it (not the path it was started by).
constexpr QLatin1StringView kCommandName("zenvaro");

struct ClientOptions {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays this help and exits.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays the version and exits.")};
};

// The parser with every option of the client; `options` keeps the two that are not settings.
void describeOptions(QCommandLineParser &parser, const ClientOptions &options)
{
    parser.setApplicationDescription(
        QStringLiteral("Desktop client of the Zenvaro coaching institute.\n"
                       "\n"
                       "Every setting below is read from the command line (--name VALUE or\n"
                       "--name=VALUE), the environment (ZENVARO_NAME) and the settings files\n"
                       "(name=VALUE). The command line wins over the environment, the environment over\n"
                       "the user's settings file, and that file over the system-wide settings files.\n"
                       "The service's address has no default: without service-host the client starts,\n"
                       "but every request fails."));
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addOption(
        QCommandLineOption(QStringLiteral("settings"),
                           QStringLiteral("Reads the user's settings from <file>. Environment: ZENVARO_SETTINGS."),
                           QStringLiteral("file")));
    // The options come from the settings table, so a new entry there gets its flag and its help
    // without a change here.
    for (const AppSettings::Key &k : AppSettings::keys()) {
        const QString name = QString::fromLatin1(k.name);
        QString text = QString::fromUtf8(k.help);
        // The note goes before the last character, so a help sentence must end with its full stop:
        // "... host and port." becomes "... host and port (https; ...).". Settings stored as plain
        // text get no note, because load() does not check their scheme.
        if (k.url || k.address)
            text.insert(text.size() - 1, QStringLiteral(" (https; http only for a loopback address)"));
        text += QStringLiteral(" Environment: %1. Settings key: %2.").arg(AppSettings::environmentName(k.name), name);
        // The value's name makes the option require a value, so a bare --service-host at the end
        // is a parse error.
        parser.addOption(QCommandLineOption(name, text, QString::fromLatin1(k.value)));
    }
}

} // namespace

QString commandLineHelp()
{
    QCommandLineParser parser;
    const ClientOptions options;
    describeOptions(parser, options);
    // The replacement below stops before the first newline, which keeps the rest of Qt's text on
    // its own lines.
    QString text = parser.helpText();
    // Qt's usage line would name the program by the path it was started with.
    text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(kCommandName));
    text += QStringLiteral("\n"
                           "Files:\n"
                           "  The user's settings file: the file of --settings, else of ZENVARO_SETTINGS,\n"
                           "  else $XDG_CONFIG_HOME/zenvaro/zenvaro.conf (by default\n"
                           "  ~/.config/zenvaro/zenvaro.conf) when it exists; one setting a line,\n"
                           "  name=VALUE.\n"
                           "\n"
                           "  The system-wide settings files: zenvaro/zenvaro.conf in each folder of\n"
                           "  $XDG_CONFIG_DIRS (by default /etc/xdg/zenvaro/zenvaro.conf), read below the\n"
                           "  user's file; a folder listed earlier wins over a later one.\n");
    return text;
}

CommandLineRequest readCommandLine(const QStringList &args, const QString &version)
{
    QCommandLineParser parser;
    const ClientOptions options;
    describeOptions(parser, options);
    // parse() reports a failure by its result, whereas process() would print and end the program
    // itself. It runs first, so an unknown option beats --help.
    if (!parser.parse(args))
        return {
            CommandLineRequest::Kind::Error,
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(kCommandName, parser.errorText())};
    // With both -h and -v given, the help wins.
    if (parser.isSet(options.help))
        return {CommandLineRequest::Kind::Help, commandLineHelp()};
    if (parser.isSet(options.version))
        return {CommandLineRequest::Kind::Version, QStringLiteral("%1 %2\n").arg(kCommandName, version)};
    // The default request is Run with no text. Stray positional arguments end up here too, since
    // the parser does not refuse them.
    return {};
}

} // namespace zen

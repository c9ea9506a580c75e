// zenvaro-devserver: runs the stand-in service until Ctrl-C or SIGTERM.
#include "dev_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to [1] and the notifier in main() watches [0]; both are -1 until socketpair()
// fills them.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // write() is allowed inside a signal handler, while Qt calls such as quit() are not.
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zenvaro-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in service for the Zenvaro client (127.0.0.1 only)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0 picks a free one)."), QStringLiteral("N"),
                                        QStringLiteral("0"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Seed data folder."),
                                        QStringLiteral("DIR"), devserver::defaultDataDir());
    const QCommandLineOption mediaOption(QStringLiteral("media"),
                                         QStringLiteral("Folder served under /media/ (the media the build makes)."),
                                         QStringLiteral("DIR"), devserver::defaultMediaDir());
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.addOption(mediaOption);
    // Ends the process itself after --help or an unknown option.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The upper bound keeps the quint16 cast below from wrapping: 65536 would become 0 and
    // silently pick a free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "invalid --port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    // Each answered request is logged to stderr; stdout carries only the "Listening on" line.
    QLoggingCategory::setFilterRules(QStringLiteral("devserver.debug=true"));

    // Signals only write a byte; the event loop notices it and quits, so shutdown runs normally.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        std::perror("socketpair");
        return 1;
    }
    // A signal that arrives before exec() is not lost, because its byte waits in the socket until
    // the event loop runs.
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed only once the socket pair exists, so the handler has a valid descriptor to write
    // to.
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Declared after app, so it is destroyed first, while the application object still exists.
    devserver::DevServer server(parser.value(dataOption));
    server.setMediaDir(parser.value(mediaOption));
    // With --port 0 a successful listen() still gives the real port, so 0 here means failure only.
    if (server.listen(quint16(port)) == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // baseUrl() is read after listen(), so the line shows the port actually in use.
    std::printf("Listening on %s\n", qPrintable(server.baseUrl().toString()));
    // Piped stdout is usually buffered in full; without the flush a reader waiting for this line
    // could wait until exit.
    std::fflush(stdout);
    return app.exec();
}

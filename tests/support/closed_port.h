// An address on loopback where nothing listens: a request to it is refused at once.
//
// The port stays taken by a socket that is bound but never listens, for as long as the test program
// runs: a port that was merely free when it was picked can be handed to another test's server (the
// tests run side by side), and a request meant to be refused would then be answered.
#pragma once

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zen::test {

// A loopback port held by a bound socket that never listens (0 when none could be bound).
inline quint16 closedPortNumber()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return 0;
    }
    // The socket is left open on purpose: it keeps the port from every other socket until the
    // program ends, and a connection to it is refused since it never listens.
    return ntohs(address.sin_port);
}

inline QUrl closedPort()
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPortNumber()));
}

} // namespace zen::test

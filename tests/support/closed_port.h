// An address on loopback where nothing listens: a request to it is refused at once.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>

namespace zen::test {

inline QUrl closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

} // namespace zen::test

#pragma once
// Certificates that a test makes when it starts (by the openssl program), for servers on 127.0.0.1
// that the client must not trust unless the test says so. Nothing is shipped or downloaded.
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QtDebug>

namespace zentest {

struct TestCertificate {
    QString certificateFile; // PEM; also usable as the file of trusted authorities
    QSslCertificate certificate;
    QSslKey key;

    bool isNull() const { return certificate.isNull() || key.isNull(); }
};

// A self-signed certificate and its key for `altName` ("IP:127.0.0.1", "DNS:service.test"), written to
// `dir` as <name>.crt and <name>.key.
inline TestCertificate makeSelfSignedCertificate(const QString &dir, const QString &name, const QString &altName)
{
    const QString cert = dir + QLatin1Char('/') + name + QStringLiteral(".crt");
    const QString key = dir + QLatin1Char('/') + name + QStringLiteral(".key");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + altName, QStringLiteral("-keyout"),
                   key, QStringLiteral("-out"), cert});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        qWarning().noquote() << openssl.readAllStandardError();
        return TestCertificate();
    }
    QFile c(cert);
    QFile k(key);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return TestCertificate();
    return {cert, QSslCertificate(&c, QSsl::Pem), QSslKey(&k, QSsl::Ec, QSsl::Pem)};
}

} // namespace zentest

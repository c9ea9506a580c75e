#pragma once
// A stand-in for the yt-dlp program: a shell script that records its arguments, optionally waits,
// prints prepared output and exits with a chosen code.
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class YtDlpStub {
public:
    QString program() const { return m_dir.filePath(QStringLiteral("yt-dlp")); }
    QString argumentsFile() const { return m_dir.filePath(QStringLiteral("arguments")); }
    // Written only when the script ran to its end.
    QString finishedFile() const { return m_dir.filePath(QStringLiteral("finished")); }

    void write(const QByteArray &output, int exitCode = 0, int delaySeconds = 0)
    {
        QFile out(m_dir.filePath(QStringLiteral("output.json")));
        out.open(QIODevice::WriteOnly);
        out.write(output);
        out.close();
        QFile script(program());
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$@\" > '%1'\n"
                                    "%2"
                                    "cat '%3'\n"
                                    "touch '%4'\n"
                                    "exit %5\n")
                         .arg(argumentsFile(),
                              delaySeconds > 0 ? QStringLiteral("sleep %1\n").arg(delaySeconds) : QString(),
                              out.fileName(), finishedFile(), QString::number(exitCode))
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments of the last run, one per line; empty when it never ran.
    QStringList recordedArguments() const
    {
        QFile f(argumentsFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

private:
    QTemporaryDir m_dir;
};

inline QByteArray readFixture(const QString &name)
{
    QFile f(zen::test::sourceDir() + QStringLiteral("/tests/media/fixtures/") + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

#pragma once
// A stand-in for the yt-dlp program: a shell script that records its arguments, the folder it runs
// in (and what that folder holds) and its environment, optionally waits, prints prepared output and
// exits with a chosen code.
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
    QString folderFile() const { return m_dir.filePath(QStringLiteral("folder")); }
    QString listingFile() const { return m_dir.filePath(QStringLiteral("listing")); }
    QString environmentFile() const { return m_dir.filePath(QStringLiteral("environment")); }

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
                                    "pwd > '%6'\n"
                                    "ls -A > '%7'\n"
                                    "env > '%8'\n"
                                    "%2"
                                    "cat '%3'\n"
                                    "touch '%4'\n"
                                    "exit %5\n")
                         .arg(argumentsFile(),
                              delaySeconds > 0 ? QStringLiteral("sleep %1\n").arg(delaySeconds) : QString(),
                              out.fileName(), finishedFile(), QString::number(exitCode), folderFile(), listingFile(),
                              environmentFile())
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments of the last run, one per line; empty when it never ran.
    QStringList recordedArguments() const { return lines(argumentsFile()); }
    // The folder the last run ran in, and the names it held then.
    QString recordedFolder() const { return lines(folderFile()).value(0); }
    QStringList recordedListing() const { return lines(listingFile()); }
    // The last run's environment, "NAME=value" per entry.
    QStringList recordedEnvironment() const { return lines(environmentFile()); }

private:
    static QStringList lines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    QTemporaryDir m_dir;
};

inline QByteArray readFixture(const QString &name)
{
    QFile f(zen::test::sourceDir() + QStringLiteral("/tests/media/fixtures/") + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

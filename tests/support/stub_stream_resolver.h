#pragma once
// A stand-in for the video-hosting stream resolver: a shell script in a folder of the test's that
// writes down the arguments it was asked with and answers every video with one stream, the given
// clip (the stand-in serves one the build makes). `install()` points the client's settings at it;
// the test restores its settings itself.
#include "core/app_settings/app_settings.h"

#include <QFile>
#include <QString>

namespace zen::test {

class StubStreamResolver {
public:
    StubStreamResolver(QString folder, QString clipUrl) : m_folder(std::move(folder)), m_clipUrl(std::move(clipUrl)) { }

    // Writes the program and makes it the client's resolver; false when a file could not be written.
    bool install() const
    {
        QFile::remove(askedFile());
        QFile manifest(m_folder + QStringLiteral("/manifest.json"));
        if (!manifest.open(QIODevice::WriteOnly))
            return false;
        manifest.write(QStringLiteral(R"({"id": "x", "formats": [{"format_id": "18", "url": "%1",
            "vcodec": "avc1.42001E", "acodec": "mp4a.40.2", "tbr": 300, "width": 320, "height": 240}]})")
                           .arg(m_clipUrl)
                           .toUtf8());
        manifest.close();
        QFile script(m_folder + QStringLiteral("/resolver.sh"));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + askedFile().toUtf8() + "'\ncat '" +
                     manifest.fileName().toUtf8() + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AppSettings::current().ytDlpPath = script.fileName();
        return true;
    }

    QString clipUrl() const { return m_clipUrl; }
    // Every argument the resolver was started with so far, one a line.
    QString asked() const
    {
        QFile f(askedFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString askedFile() const { return m_folder + QStringLiteral("/asked.txt"); }

    QString m_folder;
    QString m_clipUrl;
};

} // namespace zen::test

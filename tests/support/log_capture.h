#pragma once
// Collects the log lines of a scope (category, level and text) so tests can assert on what was
// logged, e.g. that a password never reaches the "BODY: " line.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace zentest {

struct LogLine {
    QtMsgType type;
    QString category;
    QString text;
};

class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QList<LogLine> &all() const { return lines(); }

    // Texts of the lines that start with `prefix`, optionally of one level only.
    QStringList startingWith(const QString &prefix, std::optional<QtMsgType> type = std::nullopt) const
    {
        QStringList out;
        for (const LogLine &l : lines())
            if (l.text.startsWith(prefix) && (!type || l.type == *type))
                out << l.text;
        return out;
    }

    bool contains(const QString &text) const { return joined().contains(text); }

    // Everything logged, one line each; used to assert that a secret appears nowhere.
    QString joined() const
    {
        QStringList out;
        for (const LogLine &l : lines())
            out << l.text;
        return out.join(QLatin1Char('\n'));
    }

private:
    static QList<LogLine> &lines()
    {
        static QList<LogLine> l;
        return l;
    }
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        lines().append({type, QString::fromLatin1(ctx.category ? ctx.category : ""), msg});
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace zentest

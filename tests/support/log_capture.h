#pragma once
// Captures every log line written while it lives, for tests that assert on log output.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zen::test {

class LogCapture {
public:
    LogCapture() { s_current = this; s_previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(s_previous); s_current = nullptr; }

    QStringList lines() const { QMutexLocker lock(&m_mutex); return m_lines; }
    QString all() const { return lines().join(QLatin1Char('\n')); }
    bool contains(const QString &text) const { return all().contains(text); }
    void clear() { QMutexLocker lock(&m_mutex); m_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        if (LogCapture *c = s_current) {
            QMutexLocker lock(&c->m_mutex);
            c->m_lines.append(QString::fromLatin1(ctx.category ? ctx.category : "default") + QLatin1String(": ") + msg);
        }
        if (s_previous)
            s_previous(type, ctx, msg);
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    static inline LogCapture *s_current = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace zen::test

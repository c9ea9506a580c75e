#pragma once
// The `SnackBarUtil` singleton of QML: the two kinds of transient message. Messages queue: a new one
// waits until the one shown has gone (after `displayTime`) or was closed. The message area of the
// application view (SnackBarHost) shows `current` and tells, in `coveredHeight`, how far up from the
// window's bottom edge the message covers the screen (0 while none shows), so that a screen with its
// buttons at the bottom keeps them above it.
#include <QObject>
#include <QQmlEngine>
#include <QQueue>
#include <QTimer>

namespace zen {

class SnackBarUtil : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(bool isError READ isError NOTIFY currentChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(int displayTime READ displayTime WRITE setDisplayTime NOTIFY displayTimeChanged)
    Q_PROPERTY(qreal coveredHeight READ coveredHeight WRITE setCoveredHeight NOTIFY coveredHeightChanged)

public:
    explicit SnackBarUtil(QObject *parent = nullptr);

    // The theme's error colour behind, the message in onPrimary.
    Q_INVOKABLE void showError(const QString &message) { show(message, true); }
    // 0xFF1BB75D behind, the message in primary.
    Q_INVOKABLE void showSuccess(const QString &message) { show(message, false); }
    // The close icon: the message goes at once and the next one, if any, is shown.
    Q_INVOKABLE void dismiss();

    bool showing() const { return m_showing; }
    QString message() const { return m_current.message; }
    bool isError() const { return m_current.error; }
    int pendingCount() const { return int(m_queue.size()); }
    int displayTime() const { return m_displayTime; }
    void setDisplayTime(int ms);
    qreal coveredHeight() const { return m_coveredHeight; }
    void setCoveredHeight(qreal height);

Q_SIGNALS:
    void currentChanged();
    void pendingCountChanged();
    void displayTimeChanged();
    void coveredHeightChanged();

private:
    struct Message {
        QString message;
        bool error = false;
    };
    void show(const QString &message, bool error);
    void showNext();

    QQueue<Message> m_queue;
    Message m_current;
    bool m_showing = false;
    int m_displayTime = 4000;
    qreal m_coveredHeight = 0;
    QTimer m_timer;
};

} // namespace zen

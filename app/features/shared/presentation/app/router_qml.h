#pragma once
// The `Router` singleton of QML: the process router (built at its first use) for screens. push and
// replace give a Promise of the page's result (undefined when the page left without one); the
// RouterView shows `pages`.
#include "core/navigation/router.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>

namespace zen {

class RouterQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY stackChanged)
    Q_PROPERTY(QList<QObject *> pages READ pages NOTIFY stackChanged)
    Q_PROPERTY(QObject *currentPage READ currentPage NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    explicit RouterQml(QObject *parent = nullptr);

    QString location() const { return router().location(); }
    QList<QObject *> pages() const;
    QObject *currentPage() const;
    int depth() const { return int(router().pages().size()); }

    Q_INVOKABLE QJSValue push(const QString &name, const QJSValue &query = QJSValue(),
                              const QJSValue &extra = QJSValue());
    Q_INVOKABLE void go(const QString &name, const QJSValue &query = QJSValue(), const QJSValue &extra = QJSValue());
    Q_INVOKABLE QJSValue replace(const QString &name, const QJSValue &query = QJSValue(),
                                 const QJSValue &extra = QJSValue());
    Q_INVOKABLE bool pop();
    Q_INVOKABLE bool pop(const QJSValue &result);
    Q_INVOKABLE void goLocation(const QString &location, const QJSValue &extra = QJSValue());

    // A screen that could not be built (a QML error); logged with the route's name.
    Q_INVOKABLE void reportScreenError(const QString &name, const QString &error);

    static QueryValues queryFrom(const QJSValue &query);

Q_SIGNALS:
    void stackChanged();

private:
    QJSValue promiseFor(QFuture<PageResult> future);

    int m_nextPromise = 1;
    QHash<int, QJSValue> m_resolvers;
};

} // namespace zen

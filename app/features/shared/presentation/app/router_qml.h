#pragma once
// The `Router` singleton of QML: the process router (built at its first use) for screens. push and
// replace give a Promise of the page's result (undefined when the page left without one); back runs
// the current page's back action (BackAction); the RouterView shows `pages`.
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
    Q_PROPERTY(QQmlListProperty<zen::RoutePage> pages READ pages NOTIFY stackChanged)
    Q_PROPERTY(zen::RoutePage *currentPage READ currentPage NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    explicit RouterQml(QObject *parent = nullptr);

    QString location() const { return router().location(); }
    QQmlListProperty<RoutePage> pages();
    RoutePage *currentPage() const;
    int depth() const { return int(router().pages().size()); }

    Q_INVOKABLE QJSValue push(const QString &name, const QJSValue &query = QJSValue(),
                              const QJSValue &extra = QJSValue());
    Q_INVOKABLE void go(const QString &name, const QJSValue &query = QJSValue(), const QJSValue &extra = QJSValue());
    Q_INVOKABLE QJSValue replace(const QString &name, const QJSValue &query = QJSValue(),
                                 const QJSValue &extra = QJSValue());
    Q_INVOKABLE bool pop();
    Q_INVOKABLE bool pop(const QJSValue &result);
    Q_INVOKABLE void goLocation(const QString &location, const QJSValue &extra = QJSValue());
    // The current page's back action: its BackAction handler, a refusal, or a pop. True when it did
    // something.
    Q_INVOKABLE bool back();

    // A screen that could not be built (a QML error); logged with the route's name.
    Q_INVOKABLE void reportScreenError(const QString &name, const QString &error);

    static QueryValues queryFrom(const QJSValue &query);

Q_SIGNALS:
    void stackChanged();

private:
    static qsizetype pageCount(QQmlListProperty<RoutePage> *list);
    static RoutePage *pageAt(QQmlListProperty<RoutePage> *list, qsizetype index);
    QJSValue promiseFor(QFuture<PageResult> future);

    int m_nextPromise = 1;
    QHash<int, QJSValue> m_resolvers;
};

} // namespace zen

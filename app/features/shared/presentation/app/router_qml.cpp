/*
 * Passes QML's navigation calls to the process router, turning JavaScript values into query pairs
 * and an extra on the way in, and page futures into Promises on the way out. push and replace
 * share promiseFor, which keeps the Promise's resolve function in m_resolvers until the future
 * finishes. The router's stackChanged is forwarded, so bindings on location, pages, currentPage
 * and depth are read again together.
 */
#include "router_qml.h"

#include "back_action.h"
#include "core/log/log.h"

#include <QFutureWatcher>
#include <QJSValueIterator>

namespace zen {

RouterQml::RouterQml(QObject *parent) : QObject(parent)
{
    connect(&router(), &Router::stackChanged, this, &RouterQml::stackChanged);
}

QQmlListProperty<RoutePage> RouterQml::pages()
{
    return QQmlListProperty<RoutePage>(this, nullptr, &RouterQml::pageCount, &RouterQml::pageAt);
}

qsizetype RouterQml::pageCount(QQmlListProperty<RoutePage> *)
{
    return router().pages().size();
}

RoutePage *RouterQml::pageAt(QQmlListProperty<RoutePage> *, qsizetype index)
{
    const auto &pages = router().pages();
    if (index < 0 || index >= pages.size())
        return nullptr;
    // Keeps the JavaScript garbage collector from deleting a page that the router still holds.
    QQmlEngine::setObjectOwnership(pages[index], QQmlEngine::CppOwnership);
    return pages[index];
}

RoutePage *RouterQml::currentPage() const
{
    RoutePage *page = router().currentPage();
    if (page)
        QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    return page;
}

QueryValues RouterQml::queryFrom(const QJSValue &query)
{
    QueryValues out;
    if (!query.isObject())
        return out;
    QJSValueIterator it(query);
    while (it.hasNext()) {
        it.next();
        const QJSValue v = it.value();
        // A null or undefined value drops its key instead of becoming text: {a: 1, b: null} gives
        // only a=1.
        if (v.isUndefined() || v.isNull())
            continue;
        out.append({it.name(), v.toString()});
    }
    return out;
}

static QVariant extraFrom(const QJSValue &extra)
{
    if (extra.isUndefined() || extra.isNull())
        return {};
    return extra.toVariant();
}

QJSValue RouterQml::promiseFor(QFuture<PageResult> future)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return {};
    // A Promise runs its executor at once, so d.resolve is already set when the function returns.
    QJSValue deferred =
        engine->evaluate(QStringLiteral("(function() { var d = {}; d.promise = new Promise(function(resolve) { "
                                        "d.resolve = resolve; }); return d; })()"));
    const int id = m_nextPromise++;
    m_resolvers.insert(id, deferred.property(QStringLiteral("resolve")));
    // A watcher owned by this object: it goes with the engine, while the page may outlive both.
    auto *watcher = new QFutureWatcher<PageResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, id, watcher] {
        watcher->deleteLater();
        QJSValue resolve = m_resolvers.take(id);
        QJSEngine *engine = qjsEngine(this);
        // A cancelled future finishes without a result, and result() must not be called on it.
        if (!engine || !resolve.isCallable() || watcher->future().resultCount() == 0)
            return;
        const PageResult result = watcher->result();
        // A page that left without a result resolves with undefined, which a default QJSValue
        // stands for.
        resolve.call({result.hasResult ? engine->toScriptValue(result.value) : QJSValue()});
    });
    // Set after the connect, so that a future that has already finished is not missed.
    watcher->setFuture(future);
    return deferred.property(QStringLiteral("promise"));
}

QJSValue RouterQml::push(const QString &name, const QJSValue &query, const QJSValue &extra)
{
    return promiseFor(router().push(name, queryFrom(query), extraFrom(extra)));
}

void RouterQml::go(const QString &name, const QJSValue &query, const QJSValue &extra)
{
    router().go(name, queryFrom(query), extraFrom(extra));
}

QJSValue RouterQml::replace(const QString &name, const QJSValue &query, const QJSValue &extra)
{
    return promiseFor(router().replace(name, queryFrom(query), extraFrom(extra)));
}

bool RouterQml::pop()
{
    return router().pop();
}

bool RouterQml::pop(const QJSValue &result)
{
    return router().pop(result.toVariant());
}

void RouterQml::goLocation(const QString &location, const QJSValue &extra)
{
    router().goLocation(location, extraFrom(extra));
}

bool RouterQml::back()
{
    RoutePage *page = router().currentPage();
    if (!page)
        return false;
    // A disabled action refuses back before its handler is looked at. An enabled action without a
    // handler falls through to the pop, like a page with no action.
    if (BackAction *action = BackAction::of(page->screen())) {
        if (!action->isEnabled()) {
            qCDebug(lcNav).noquote() << "Router: back refused by" << page->name();
            return false;
        }
        if (action->hasHandler()) {
            // The handler alone decides what happens; no page is popped here.
            Q_EMIT action->triggered();
            return true;
        }
    }
    // The last page stays: back there does nothing.
    return router().pages().size() > 1 && router().pop();
}

void RouterQml::reportScreenError(const QString &name, const QString &error)
{
    qCCritical(lcNav).noquote() << "Router: the screen of" << name << "can't be built:" << error;
}

} // namespace zen

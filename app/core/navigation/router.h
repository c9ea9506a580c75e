#pragma once
// The router: a tree of named routes and the stack of pages shown for them. Screens move by route
// name (push, go, replace, pop) or by location ("/root"); each page carries the query values its
// route reads, the extra object the opener handed over, and the state holder its route provides.
// The QML side (`Router` in Zenvaro.Shared) shows the stack; this class holds every rule, so tests
// need no QML.
//
// Rules:
//  - push adds the target page only; its future resolves when the page leaves the stack: with the
//    value given to pop(result), or with no result when the page is popped without one or removed
//    by a go or a replace.
//  - go makes the stack the route and its ancestors. Pages already on the stack for those routes, in
//    that order from the bottom, are kept with their state holders (the target too, when its
//    location is the same); the rest are removed and the missing pages created with the go's query
//    values and extra.
//  - replace removes the current page and pushes the target in its place.
//  - A navigation that can't be done (unknown route name or location, a missing or mistyped extra)
//    leaves the stack as it was, logs the reason and puts an error page on top.
//  - A provided state holder is created from the locator when the page first asks for it and is
//    closed when the page is removed.
#include "core/bloc/bloc.h"
#include "core/di/service_locator.h"

#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QPromise>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace zen {

// Query values in the opener's order.
using QueryValues = QList<QPair<QString, QString>>;

// One query key a route reads and its default; without a default a missing key stays absent. The
// screen gets it as the property named like the key, or `property` when given; QML reserves `id`, so
// the key "id" is given as `idValue` unless the row names another property.
struct QueryKey {
    QString key;
    std::optional<QString> defaultValue = QString();
    QString property = QString();

    QString propertyName() const
    {
        if (!property.isEmpty())
            return property;
        return key == QLatin1String("id") ? QStringLiteral("idValue") : key;
    }
};
inline QueryKey absentIfMissing(const QString &key)
{
    return QueryKey{key, std::nullopt};
}

// What a route takes as its extra object.
struct ExtraType {
    QString typeName;                              // for messages
    std::function<bool(const QVariant &)> accepts; // empty: the route takes no extra
    bool optional = false;                         // none is accepted too

    bool takesExtra() const { return bool(accepts); }
};

inline ExtraType noExtra()
{
    return {};
}

template <typename T>
bool variantHolds(const QVariant &value)
{
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_pointer_t<T>>)
        return value.canConvert<QObject *>() && qobject_cast<T>(value.value<QObject *>()) != nullptr;
    else
        return value.metaType() == QMetaType::fromType<T>();
}

template <typename T>
ExtraType extraOf(const QString &typeName = QString::fromLatin1(QMetaType::fromType<T>().name()))
{
    return ExtraType{typeName, [](const QVariant &v) { return variantHolds<T>(v); }, false};
}

template <typename T>
ExtraType optionalExtraOf(const QString &typeName = QString::fromLatin1(QMetaType::fromType<T>().name()))
{
    ExtraType e = extraOf<T>(typeName);
    e.optional = true;
    return e;
}

// Makes the state holder of a page: a new instance from the locator.
using Provider = std::function<std::shared_ptr<BlocBase>()>;

template <typename T>
Provider provide()
{
    return [] { return std::static_pointer_cast<BlocBase>(sl.get<T>()); };
}

// One row of the route table.
struct RouteDef {
    QString name;          // "/" and "/root" for the two roots, the path segment otherwise
    QString parent;        // empty for a root
    QUrl component;        // the screen
    QList<QueryKey> query; // the keys the screen reads, in its argument order
    ExtraType extra;
    Provider provider; // empty: the page provides no state holder
};

// What a pushed page hands back to its opener.
struct PageResult {
    bool hasResult = false;
    QVariant value;
};

class Router;

// One page on the stack.
class RoutePage : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pageId READ pageId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString location READ location CONSTANT)
    Q_PROPERTY(QUrl component READ component CONSTANT)
    Q_PROPERTY(bool isError READ isError CONSTANT)
    Q_PROPERTY(QString errorText READ errorText CONSTANT)
    Q_PROPERTY(bool removed READ isRemoved NOTIFY removedChanged)
    // The item that shows the page (set by the view that builds it); its back action is asked first.
    Q_PROPERTY(QObject *screen READ screen WRITE setScreen NOTIFY screenChanged)

public:
    int pageId() const { return m_id; }
    QString name() const { return m_name; }
    QString location() const { return m_location; }
    QUrl component() const;
    bool isError() const { return !m_route; }
    QString errorText() const { return m_errorText; }
    bool isRemoved() const { return m_removed; }
    const RouteDef *route() const { return m_route; }
    QObject *screen() const { return m_screen; }
    void setScreen(QObject *screen);

    // The value of a key the route reads: the opener's, else the route's default; none for a key
    // without default that the opener left out, or one the route does not read.
    std::optional<QString> value(const QString &key) const;
    QVariant extra() const { return m_extra; }

    bool hasProvider() const { return m_route && m_route->provider; }
    // The provided state holder, created at the first call; null when the route provides none or the
    // page was removed.
    BlocBase *bloc();
    bool blocCreated() const { return m_bloc != nullptr; }

    // What the screen is built with: one entry per query key (by its property name; absent keys as
    // an invalid value), "extra" when the route takes one, "bloc" when it provides one.
    Q_INVOKABLE QVariantMap screenProperties();

    // A view that shows the page holds it, so the page (and its state holder) outlive the removal
    // until the view has let the screen go.
    Q_INVOKABLE void retain() { ++m_holds; }
    Q_INVOKABLE void release();

Q_SIGNALS:
    void removedChanged();
    void screenChanged();

private:
    friend class Router;
    RoutePage(int id, const RouteDef *route, QString name, QString location, QueryValues query, QVariant extra,
              QString errorText, QObject *parent);
    void markRemoved(PageResult result);

    int m_id;
    const RouteDef *m_route; // null for an error page
    QString m_name, m_location;
    QueryValues m_query;
    QVariant m_extra;
    QString m_errorText;
    QPointer<QObject> m_screen;
    std::shared_ptr<BlocBase> m_bloc;
    QPromise<PageResult> m_promise;
    bool m_removed = false;
    int m_holds = 0;
};

class Router : public QObject {
    Q_OBJECT

public:
    // Rows whose parent comes later or is unknown, or whose name repeats, are left out and logged.
    Router(QList<RouteDef> routes, const QString &initialLocation, QObject *parent = nullptr);
    ~Router() override;

    QFuture<PageResult> push(const QString &name, const QueryValues &query = {}, const QVariant &extra = {});
    void go(const QString &name, const QueryValues &query = {}, const QVariant &extra = {});
    QFuture<PageResult> replace(const QString &name, const QueryValues &query = {}, const QVariant &extra = {});
    // Pops the current page without a result / with `result`. The last page is never popped.
    bool pop();
    bool pop(const QVariant &result);
    // "/root", "/register?x=1": the route whose location is the path, its query from the text.
    void goLocation(const QString &location, const QVariant &extra = {});

    // The location of the current page.
    QString location() const;
    const QList<RoutePage *> &pages() const { return m_pages; }
    RoutePage *currentPage() const { return m_pages.isEmpty() ? nullptr : m_pages.last(); }

    const RouteDef *route(const QString &name) const;
    // The location of a route with the given query values, percent-encoded.
    QString locationOf(const QString &name, const QueryValues &query = {}) const;
    // "a=1&b=x%20y", each key and value percent-encoded; and back ("+" reads as a space).
    static QString encodeQuery(const QueryValues &query);
    static QueryValues decodeQuery(const QString &text);

Q_SIGNALS:
    // After every change of the stack.
    void stackChanged();

private:
    struct Check {
        const RouteDef *route = nullptr;
        QString error;
    };
    Check check(const QString &name, const QVariant &extra) const;
    QList<const RouteDef *> chain(const RouteDef *route) const;
    RoutePage *makePage(const RouteDef *route, const QueryValues &query, const QVariant &extra);
    RoutePage *pushError(const QString &name, const QString &error);
    void removeFrom(qsizetype index);
    void removePage(RoutePage *page, PageResult result);
    void goChain(const RouteDef *target, const QueryValues &query, const QVariant &extra);

    std::vector<std::unique_ptr<RouteDef>> m_routes;
    QHash<QString, const RouteDef *> m_byName;
    QHash<QString, const RouteDef *> m_byPath;
    QList<RoutePage *> m_pages;
    int m_nextId = 1;
};

// The one router of the process, built at its first use by the factory that start-up installs
// (the route table); tests install their own and reset it between cases.
using RouterFactory = std::function<std::unique_ptr<Router>()>;
void setRouterFactory(RouterFactory factory);
Router &router();
bool routerBuilt();
void resetRouter();

} // namespace zen

Q_DECLARE_METATYPE(zen::PageResult)

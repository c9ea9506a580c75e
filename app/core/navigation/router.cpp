/*
 * Turns route names and locations into a stack of page objects and settles what each page owes its
 * opener when it leaves. Push, replace and go first pass through check(), which yields either a
 * stored route row or an error text; the first becomes a page in makePage(), the second an error
 * page in pushError(). Pages leave through removePage(), which finishes their future and closes
 * their state holder. Listeners hear of stack changes through stackChanged. The functions at the
 * end keep one lazily built router for the process.
 */
#include "router.h"

#include "core/log/log.h"

#include <QUrl>

namespace zen {

// ---- RoutePage ------------------------------------------------------------------------------------

RoutePage::RoutePage(int id, const RouteDef *route, QString name, QString location, QueryValues query, QVariant extra,
                     QString errorText, QObject *parent)
    : QObject(parent),
      m_id(id),
      m_route(route),
      m_name(std::move(name)),
      m_location(std::move(location)),
      m_query(std::move(query)),
      m_extra(std::move(extra)),
      m_errorText(std::move(errorText))
{
    // Started here so that the future handed out by push() or replace() is already running;
    // markRemoved() is what finishes it.
    m_promise.start();
}

QUrl RoutePage::component() const
{
    return m_route ? m_route->component : QUrl();
}

// The route's declared keys decide, not the opener's values: a key the opener sent but the route
// does not list yields none. When the opener repeats a key, the first value wins.
std::optional<QString> RoutePage::value(const QString &key) const
{
    if (!m_route)
        return std::nullopt;
    for (const QueryKey &k : m_route->query) {
        if (k.key != key)
            continue;
        for (const auto &[name, value] : m_query)
            if (name == key)
                return value;
        return k.defaultValue;
    }
    return std::nullopt;
}

BlocBase *RoutePage::bloc()
{
    // The removed check keeps a late caller from creating a state holder that nothing would close,
    // since markRemoved() has already run.
    if (!hasProvider() || m_removed)
        return nullptr;
    if (!m_bloc) {
        m_bloc = m_route->provider();
        qCDebug(lcNav).noquote() << "Router: created" << (m_bloc ? m_bloc->metaObject()->className() : "nothing")
                                 << "for" << m_name;
    }
    // The page keeps ownership; the raw pointer is good only as long as something holds the shared
    // one.
    return m_bloc.get();
}

QVariantMap RoutePage::screenProperties()
{
    QVariantMap props;
    if (!m_route)
        return props;
    for (const QueryKey &k : m_route->query) {
        const auto v = value(k.key);
        // An absent key still gets an entry, so the screen receives every property it declares for
        // its keys; an invalid variant marks the absence.
        props.insert(k.propertyName(), v ? QVariant(*v) : QVariant());
    }
    if (m_route->extra.takesExtra())
        props.insert(QStringLiteral("extra"), m_extra);
    // Asking for the properties is enough to create the state holder, because this goes through
    // bloc().
    if (hasProvider())
        props.insert(QStringLiteral("bloc"), QVariant::fromValue<QObject *>(bloc()));
    return props;
}

void RoutePage::setScreen(QObject *screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    Q_EMIT screenChanged();
}

// Counterpart of retain(). A page is deleted once it is both removed and no longer held; whichever
// of release() and markRemoved() comes last schedules it.
void RoutePage::release()
{
    if (m_holds > 0)
        --m_holds;
    if (m_removed && m_holds == 0)
        deleteLater();
}

void RoutePage::markRemoved(PageResult result)
{
    if (m_removed)
        return;
    // Set before anything below can call out, so that code reached from close(), the future or the
    // signal sees a removed page, gets null from bloc(), and a second call returns at once.
    m_removed = true;
    if (m_bloc)
        m_bloc->close(); // a result that arrives from now on is dropped
    // The result goes in before finish(), as a finished promise takes no more results. A removal
    // without a value still delivers a PageResult, with hasResult false.
    m_promise.addResult(std::move(result));
    m_promise.finish();
    Q_EMIT removedChanged();
    // Deferred deletion, because callers and signal handlers may still be using the page further
    // up the call stack.
    if (m_holds == 0)
        deleteLater();
}

// ---- Router ---------------------------------------------------------------------------------------

Router::Router(QList<RouteDef> routes, const QString &initialLocation, QObject *parent) : QObject(parent)
{
    // Rows are taken in order, so a parent must already be stored when its child comes. This also
    // rules out parent cycles, which lets chain() end.
    for (RouteDef &def : routes) {
        if (def.name.isEmpty() || m_byName.contains(def.name)) {
            qCCritical(lcNav).noquote() << "Router: route name repeated or empty, row left out:" << def.name;
            continue;
        }
        QString path;
        if (def.parent.isEmpty()) {
            if (!def.name.startsWith(QLatin1Char('/'))) {
                qCCritical(lcNav).noquote() << "Router: a root route must be named like its path:" << def.name;
                continue;
            }
            path = def.name;
        } else {
            const RouteDef *parentDef = m_byName.value(def.parent);
            if (!parentDef || def.name.contains(QLatin1Char('/'))) {
                qCCritical(lcNav).noquote() << "Router: route" << def.name << "has no earlier parent" << def.parent;
                continue;
            }
            const QString parentPath = m_byPath.key(parentDef);
            // The root "/" contributes nothing, to avoid a double slash: "login" under "/" becomes
            // "/login", and "edit" under "/root" becomes "/root/edit".
            path = (parentPath == QLatin1String("/") ? QString() : parentPath) + QLatin1Char('/') + def.name;
        }
        // The row is moved from here on, so the path had to be worked out first. Each row lives in
        // its own allocation: the maps and pages keep raw pointers to it, which must survive the
        // vector growing.
        m_routes.push_back(std::make_unique<RouteDef>(std::move(def)));
        const RouteDef *stored = m_routes.back().get();
        m_byName.insert(stored->name, stored);
        m_byPath.insert(path, stored);
    }
    // Leaves a page on the stack from the start, an error page if the location is unknown; pop()
    // then refuses to take the last one.
    goLocation(initialLocation);
}

Router::~Router()
{
    // Finishes the futures with an empty result; destroying an unfinished promise would cancel
    // them instead.
    for (RoutePage *page : std::as_const(m_pages))
        page->markRemoved({});
}

const RouteDef *Router::route(const QString &name) const
{
    return m_byName.value(name);
}

// Separators inside a key or value are encoded as well, so "a&b" becomes "a%26b" and decodeQuery()
// can split the text again without ambiguity.
QString Router::encodeQuery(const QueryValues &query)
{
    QStringList parts;
    for (const auto &[key, value] : query)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(value));
    return parts.join(QLatin1Char('&'));
}

QueryValues Router::decodeQuery(const QString &text)
{
    auto decode = [](QString part) {
        // Must come before percent-decoding: a "%2B" then still ends up as a real plus sign, while
        // a bare "+" becomes a space.
        part.replace(QLatin1Char('+'), QLatin1Char(' '));
        return QUrl::fromPercentEncoding(part.toUtf8());
    };
    QueryValues out;
    for (const QString &part : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, so "a=b=c" gives key "a" with value "b=c"; a part with no
        // "=" becomes a key with an empty value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            out.append({decode(part), QString()});
        else
            out.append({decode(part.left(eq)), decode(part.mid(eq + 1))});
    }
    return out;
}

QString Router::locationOf(const QString &name, const QueryValues &query) const
{
    const RouteDef *def = route(name);
    if (!def)
        return {};
    const QString path = m_byPath.key(def);
    return query.isEmpty() ? path : path + QLatin1Char('?') + encodeQuery(query);
}

QString Router::location() const
{
    return m_pages.isEmpty() ? QString() : m_pages.last()->location();
}

// Decides whether a route can be opened, without touching the stack. A null route in the answer
// means failure, and the error text then says why. An extra given to a route that takes none
// passes; makePage() drops it.
Router::Check Router::check(const QString &name, const QVariant &extra) const
{
    const RouteDef *def = route(name);
    if (!def)
        return {nullptr, QStringLiteral("No route named \"%1\"").arg(name)};
    const ExtraType &type = def->extra;
    if (type.takesExtra()) {
        // An invalid variant and one holding a null pointer both count as no extra, so for an
        // optional extra neither reaches accepts().
        if (!extra.isValid() || extra.isNull()) {
            if (!type.optional)
                return {nullptr, QStringLiteral("The route \"%1\" needs an extra object of type %2; none was given")
                                     .arg(name, type.typeName)};
        } else if (!type.accepts(extra)) {
            return {nullptr, QStringLiteral("The route \"%1\" needs an extra object of type %2, not %3")
                                 .arg(name, type.typeName, QString::fromLatin1(extra.metaType().name()))};
        }
    }
    return {def, {}};
}

// Follows parent names upwards and prepends, so the result runs from the root to the target, the
// same order as the stack from the bottom.
QList<const RouteDef *> Router::chain(const RouteDef *target) const
{
    QList<const RouteDef *> out;
    for (const RouteDef *r = target; r; r = r->parent.isEmpty() ? nullptr : route(r->parent))
        out.prepend(r);
    return out;
}

RoutePage *Router::makePage(const RouteDef *def, const QueryValues &query, const QVariant &extra)
{
    // A route that takes no extra object does not keep one.
    const QVariant kept = def->extra.takesExtra() ? extra : QVariant();
    auto *page = new RoutePage(m_nextId++, def, def->name, locationOf(def->name, query), query, kept, {}, this);
    return page;
}

RoutePage *Router::pushError(const QString &name, const QString &error)
{
    qCCritical(lcNav).noquote() << "Router:" << error;
    // Without a route the page matches no entry in goChain(), so the next successful go removes it
    // along with whatever lies above it.
    auto *page = new RoutePage(m_nextId++, nullptr, name, QString(), {}, {}, error, this);
    m_pages.append(page);
    Q_EMIT stackChanged();
    return page;
}

void Router::removePage(RoutePage *page, PageResult result)
{
    // Off the stack first, so code woken by the future or by removedChanged no longer finds the
    // page in pages(). Announcing stackChanged is left to the caller, which can then do it once
    // for several steps.
    m_pages.removeOne(page);
    page->markRemoved(std::move(result));
}

void Router::removeFrom(qsizetype index)
{
    // Top first, as a user stepping back would remove them.
    while (m_pages.size() > index)
        removePage(m_pages.last(), {});
}

QFuture<PageResult> Router::push(const QString &name, const QueryValues &query, const QVariant &extra)
{
    const Check c = check(name, extra);
    // On failure the opener gets the error page's future, which finishes when that page is
    // removed.
    if (!c.route)
        return pushError(name, c.error)->m_promise.future();
    RoutePage *page = makePage(c.route, query, extra);
    m_pages.append(page);
    Q_EMIT stackChanged();
    return page->m_promise.future();
}

QFuture<PageResult> Router::replace(const QString &name, const QueryValues &query, const QVariant &extra)
{
    // Checked before anything is removed, so a failed replace keeps the current page beneath the
    // error page.
    const Check c = check(name, extra);
    if (!c.route)
        return pushError(name, c.error)->m_promise.future();
    if (!m_pages.isEmpty())
        removePage(m_pages.last(), {});
    RoutePage *page = makePage(c.route, query, extra);
    m_pages.append(page);
    Q_EMIT stackChanged();
    return page->m_promise.future();
}

void Router::go(const QString &name, const QueryValues &query, const QVariant &extra)
{
    const Check c = check(name, extra);
    if (!c.route) {
        pushError(name, c.error);
        return;
    }
    goChain(c.route, query, extra);
}

// Keeps the longest run of pages from the bottom that matches the target's chain and rebuilds the
// rest. With pages "/", "/a" and "/a/b", a go to "/a" at the same location keeps two and removes
// one; with another query it keeps only "/" and makes a new "/a".
void Router::goChain(const RouteDef *target, const QueryValues &query, const QVariant &extra)
{
    const QList<const RouteDef *> routes = chain(target);
    qsizetype kept = 0;
    while (kept < routes.size() && kept < m_pages.size()) {
        RoutePage *page = m_pages[kept];
        if (page->route() != routes[kept])
            break;
        const bool isTarget = kept == routes.size() - 1;
        // Only the target is compared by location; an ancestor is kept on its route alone, with
        // the query values it was opened with.
        if (isTarget && page->location() != locationOf(target->name, query))
            break;
        ++kept;
    }
    removeFrom(kept);
    for (qsizetype i = kept; i < routes.size(); ++i) {
        const RouteDef *def = routes[i];
        if (def != target && !check(def->name, extra).route) {
            // An ancestor that needs an extra object of its own can't be built from this navigation.
            pushError(def->name, check(def->name, extra).error);
            continue;
        }
        m_pages.append(makePage(def, query, extra));
    }
    Q_EMIT stackChanged();
}

void Router::goLocation(const QString &location, const QVariant &extra)
{
    QString path = location;
    QString queryText;
    // The fragment is cut first, so a "?" after "#" is not taken for a query.
    if (const qsizetype hash = path.indexOf(QLatin1Char('#')); hash >= 0)
        path.truncate(hash);
    if (const qsizetype q = path.indexOf(QLatin1Char('?')); q >= 0) {
        queryText = path.mid(q + 1);
        path.truncate(q);
    }
    // Decoded only after the split, so an encoded "%3F" in the path does not start a query. The
    // query text stays encoded for decodeQuery(), which has to split it first.
    path = QUrl::fromPercentEncoding(path.toUtf8());
    // "/root/" finds the route "/root"; the size test keeps a lone "/" intact.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const RouteDef *def = m_byPath.value(path);
    if (!def) {
        pushError(location, QStringLiteral("No route at the location \"%1\"").arg(location));
        return;
    }
    const Check c = check(def->name, extra);
    if (!c.route) {
        pushError(def->name, c.error);
        return;
    }
    goChain(def, decodeQuery(queryText), extra);
}

bool Router::pop()
{
    if (m_pages.size() <= 1) {
        qCWarning(lcNav) << "Router: pop on the last page ignored";
        return false;
    }
    removePage(m_pages.last(), {});
    Q_EMIT stackChanged();
    return true;
}

bool Router::pop(const QVariant &result)
{
    if (m_pages.size() <= 1) {
        qCWarning(lcNav) << "Router: pop on the last page ignored";
        return false;
    }
    removePage(m_pages.last(), {true, result});
    Q_EMIT stackChanged();
    return true;
}

// ---- the process router ---------------------------------------------------------------------------

namespace {
// Held in a function-local static, made at first use, so start-up code in other translation units
// can install a factory whatever the initialisation order.
RouterFactory &factory()
{
    static RouterFactory f;
    return f;
}
std::unique_ptr<Router> &instance()
{
    static std::unique_ptr<Router> r;
    return r;
}
} // namespace

// Takes effect at the next build only; a router that already exists stays until resetRouter().
void setRouterFactory(RouterFactory f)
{
    factory() = std::move(f);
}

Router &router()
{
    if (!instance()) {
        if (factory())
            instance() = factory()();
        if (!instance()) {
            qCCritical(lcNav) << "Router: no route table installed";
            instance() = std::make_unique<Router>(QList<RouteDef>{}, QStringLiteral("/"));
        }
    }
    return *instance();
}

// Tells whether a router exists without building one, which router() would do.
bool routerBuilt()
{
    return bool(instance());
}

// Destroys the router and its pages, so references from router() must not be kept across it. The
// factory stays installed and serves the next call.
void resetRouter()
{
    instance().reset();
}

} // namespace zen

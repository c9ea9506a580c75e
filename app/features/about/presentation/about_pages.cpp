/*
 * Holds the fixed table of about pages and offers it to QML as maps, either whole for the tiles or
 * one page by its route. Both go through toMap, so they have the same keys.
 */
#include "about_pages.h"

#include "core/log/log.h"

namespace zen::about {

// List order is tile order. The table is built on the first call, and the reference stays valid
// afterwards.
const QList<AboutPage> &aboutPages()
{
    // The tile says "Organisation", the page "Organization": both as the institute writes them.
    static const QList<AboutPage> pages{
        {"Our Organisation", "our-organization", "Our Organization", "23"},
        {"How to use Zenvaro App", "how-to-use", "How To Use Zenvaro App", "12"},
        {"Founder", "founder", "Founder", "24"},
        {"Our Team", "our-team", "Our Team", "25"},
        {"Our Vision & Mission", "our-vision", "Our Vision & Mission", "26"},
        {"Why Us", "why-us", "Why Us", "28"},
        {"Our Experience", "our-experience", "Our Experience", "29"},
    };
    return pages;
}

static QVariantMap toMap(const AboutPage &p)
{
    return {{QStringLiteral("text"), p.text},
            {QStringLiteral("route"), p.route},
            {QStringLiteral("title"), p.title},
            {QStringLiteral("id"), p.id}};
}

QVariantList AboutPagesQml::tiles() const
{
    QVariantList out;
    for (const AboutPage &p : aboutPages())
        out << toMap(p);
    return out;
}

QVariantMap AboutPagesQml::page(const QString &route) const
{
    for (const AboutPage &p : aboutPages())
        if (p.route == route)
            return toMap(p);
    // An unknown route is logged and gives an empty map, so a caller finds no "id" in it.
    qCCritical(lcNav).noquote() << "No about page for the route" << route;
    return {};
}

} // namespace zen::about

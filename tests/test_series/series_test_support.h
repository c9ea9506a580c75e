// What the test-series tests share: the student they sign in as, their stand-in pages, and look-ups
// into a scene.
#pragma once

#include "core/navigation/router.h"
#include "support/test_paths.h"

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace zen::test {

// The stand-in's seeded student as the client caches it after a login.
inline constexpr const char *Asha =
    R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma","phone":"5550101001"})";

// A page of tests/test_series/pages, standing in for a screen another test owns.
inline QUrl page(const char *file)
{
    return QUrl::fromLocalFile(zen::test::sourceDir() + QStringLiteral("/tests/test_series/pages/") +
                               QString::fromLatin1(file));
}

inline bool hasRow(const QList<RouteDef> &rows, const QString &name)
{
    return std::any_of(rows.begin(), rows.end(), [&](const RouteDef &r) { return r.name == name; });
}

inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Whether the item and every item above it are visible and not fully transparent.
inline bool shown(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    return item != nullptr;
}

} // namespace zen::test

// Optional texts in data tables.
Q_DECLARE_METATYPE(std::optional<QString>)

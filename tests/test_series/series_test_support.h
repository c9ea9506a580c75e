// What the test-series tests share: the student they sign in as, their stand-in pages, and the
// scene look-ups of tests/support.
#pragma once

#include "core/navigation/router.h"
#include "support/scene_items.h"
#include "support/test_paths.h"

#include <QList>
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

} // namespace zen::test

// Optional texts in data tables.
Q_DECLARE_METATYPE(std::optional<QString>)

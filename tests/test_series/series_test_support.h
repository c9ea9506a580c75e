// What the test-series tests share: the student they sign in as, their stand-in pages, and the
// scene look-ups of tests/support.
#pragma once

#include "core/navigation/navigation.h"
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

// The application's table. Where the tree screens above the test list and the result analysis
// have no rows yet, stand-in pages take their places; `withResultAnalysis` false leaves
// "result-analysis" as it is in the table.
inline QList<RouteDef> tableWithStandIns(bool withResultAnalysis = true)
{
    QList<RouteDef> rows = routeTable();
    const QList<QPair<QString, QString>> tree{{"online-test-series", "/root"},
                                              {"series-content", "online-test-series"},
                                              {"series-content-detail", "series-content"},
                                              {"content-topic", "series-content-detail"},
                                              {"content-sub-topic", "content-topic"},
                                              {"content-test", "content-sub-topic"}};
    qsizetype at = 0;
    while (at < rows.size() && rows[at].name != QLatin1String("start-test"))
        ++at;
    for (const auto &[name, parent] : tree)
        if (!hasRow(rows, name))
            rows.insert(at++, RouteDef{name, parent, page("TreePage.qml"), {}, noExtra(), {}});
    if (withResultAnalysis && !hasRow(rows, "result-analysis"))
        rows.push_back({"result-analysis",
                        "start-test",
                        page("ResultAnalysisPage.qml"),
                        {{"from", ""}, absentIfMissing("exam_id"), absentIfMissing("result_id")},
                        noExtra(),
                        {}});
    return rows;
}

} // namespace zen::test

// Optional texts in data tables.
Q_DECLARE_METATYPE(std::optional<QString>)

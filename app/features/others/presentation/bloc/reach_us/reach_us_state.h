/*
 * The stages of loading the centres, as a variant holding one of them at a time, with the
 * conversion of the loaded and failed ones into maps for QML. The bloc's centres and message
 * properties look up the keys written here, so both sides must change together.
 */
#pragma once
#include "features/others/data/models/reach_us.response.model.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <variant>

namespace zen::others::reach_us {

struct ReachUsInitial {
    bool operator==(const ReachUsInitial &) const = default;
};
struct ReachUsLoading {
    bool operator==(const ReachUsLoading &) const = default;
};
struct ReachUsLoaded {
    CenterModel centers;
    bool operator==(const ReachUsLoaded &) const = default;
};
struct ReachUsError {
    QString message;
    bool operator==(const ReachUsError &) const = default;
};

using ReachUsState = std::variant<ReachUsInitial, ReachUsLoading, ReachUsLoaded, ReachUsError>;

// The cells: {"title" (the name, "Unknown" without one), "image", "centre" (the record, for the
// centre's page)}, in the answer's order; none without a list.
inline QVariantMap qmlFields(const ReachUsLoaded &s)
{
    QVariantList cells;
    // A missing list is treated as an empty one. A centre without name or image still gets its
    // cell, titled "Unknown" with an empty image text.
    for (const Centerslist &c : s.centers.centerslist.value_or(QList<Centerslist>()))
        cells << QVariantMap{{QStringLiteral("title"), c.centerName.value_or(QStringLiteral("Unknown"))},
                             {QStringLiteral("image"), c.image.value_or(QString())},
                             {QStringLiteral("centre"), QVariant::fromValue(c)}};
    return {{QStringLiteral("centres"), cells}};
}
inline QVariantMap qmlFields(const ReachUsError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::others::reach_us

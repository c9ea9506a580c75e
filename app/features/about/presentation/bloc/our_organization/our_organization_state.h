/*
 * Defines the four states of an about page and the field maps that QML reads from the two that
 * carry data. For each fetch OurOrganizationBloc emits Loading, then either Loaded or Error. Its
 * `sections` and `message` properties look up the keys written here, so renaming a key on one side
 * only leaves the page with an empty value.
 */
#pragma once
#include "features/about/data/model/organistion_response_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::about {

struct OurOrganizationInitial {
    bool operator==(const OurOrganizationInitial &) const = default;
};
struct OurOrganizationLoading {
    bool operator==(const OurOrganizationLoading &) const = default;
};
// The page's sections in reply order; empty when the reply had none.
struct OurOrganizationLoaded {
    QList<AboutData> data;
    bool operator==(const OurOrganizationLoaded &) const = default;
};
struct OurOrganizationError {
    QString message;
    bool operator==(const OurOrganizationError &) const = default;
};

using OurOrganizationState =
    std::variant<OurOrganizationInitial, OurOrganizationLoading, OurOrganizationLoaded, OurOrganizationError>;

// QML reads each section as {"title", "pageContent"}, an absent field as "".
inline QVariantMap qmlFields(const OurOrganizationLoaded &s)
{
    QVariantList sections;
    sections.reserve(s.data.size());
    // A section without title and content still yields a map with two empty texts, so the list
    // keeps the reply's length and order.
    for (const AboutData &d : s.data)
        sections << QVariantMap{{QStringLiteral("title"), d.title.value_or(QString())},
                                {QStringLiteral("pageContent"), d.pageContent.value_or(QString())}};
    return {{QStringLiteral("sections"), sections}};
}
inline QVariantMap qmlFields(const OurOrganizationError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::about

/*
 * Turns catalogue categories and price texts into values that QML screens can show directly.
 */
#include "modules_qml.h"

#include "core/util/price.util.h"

namespace zen::modules {

QVariantList ModulesRules::categoryRows(const home::MainCategoriesResponse &categories)
{
    QVariantList out;
    if (!categories.data)
        return out;
    // Defaults replace absent fields only; an id that is present but empty stays empty. The order
    // of the categories is kept.
    for (const home::MainCategory &c : *categories.data)
        out << QVariantMap{{QStringLiteral("id"), c.id.value_or(QStringLiteral("0"))},
                           {QStringLiteral("title"), c.title.value_or(QString())},
                           {QStringLiteral("image"), c.image.value_or(QString())}};
    return out;
}

QString ModulesRules::priceTag(const QString &price)
{
    return price::priceTag(price::priceOf(price));
}

} // namespace zen::modules

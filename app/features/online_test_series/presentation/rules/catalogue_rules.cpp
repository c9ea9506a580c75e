/*
 * Turns the main categories into plain maps that a QML list can draw, filling in defaults for
 * absent fields, and takes the row colours from the shared list rules.
 */
#include "catalogue_rules.h"

#include "features/shared/presentation/widgets/list_item_rules.h"

namespace zen::series {

QVariantList categoryRows(const home::MainCategoriesResponse &categories)
{
    QVariantList rows;
    if (!categories.data)
        return rows;
    // "hasCount" keeps zero apart from absent: 0 courses gives true and "0", no value gives false
    // and an empty text.
    for (const home::MainCategory &c : *categories.data)
        rows << QVariantMap{{QStringLiteral("id"), c.id.value_or(QStringLiteral("0"))},
                            {QStringLiteral("title"), c.title.value_or(QString())},
                            {QStringLiteral("image"), c.image.value_or(QString())},
                            {QStringLiteral("hasCount"), c.courses.has_value()},
                            {QStringLiteral("count"), c.courses ? QString::number(*c.courses) : QString()}};
    return rows;
}

QColor CatalogueRules::rowColor(int index)
{
    return list_items::courseCardColor(index);
}

} // namespace zen::series

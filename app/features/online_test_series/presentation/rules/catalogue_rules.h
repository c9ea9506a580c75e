#pragma once
// The test-series catalogue's rows: one per main category of the route's extra object, with the
// query of its series list. QML: the `CatalogueRules` singleton of Zenvaro.TestSeries.
#include "features/home/data/models/main_categories.response.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace zen::series {

// One map per category: "id" ("0" when absent), "title" ("" when absent), "image", "hasCount" and
// "count" (the "courses" value as text).
QVariantList categoryRows(const home::MainCategoriesResponse &categories);

class CatalogueRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QVariantList categoryRows(const zen::home::MainCategoriesResponse &categories)
    {
        return series::categoryRows(categories);
    }
    // The row's colour: the six colours of the category tiles, repeating down the list.
    Q_INVOKABLE static QColor rowColor(int index);
};

} // namespace zen::series

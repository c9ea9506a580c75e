#pragma once
// Records of the data layers that screens receive as their route's extra object, as QML value types,
// so that a screen declares its extra with its type (`required property mainCategoriesResponse
// extra`) and hands it back to C++ unchanged.
#include "features/home/data/models/main_categories.response.h"

#include <QQmlEngine>

namespace zen {

struct MainCategoriesResponseForeign {
    Q_GADGET
    QML_FOREIGN(zen::home::MainCategoriesResponse)
    QML_VALUE_TYPE(mainCategoriesResponse)
};

} // namespace zen

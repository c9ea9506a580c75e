#pragma once
// The study-module record as a QML value type, so that the detail screen declares its extra with its
// type (`required property subModuleData extra`) and hands it back to C++ unchanged; and what the
// screens without a holder of their own read: the catalogue's rows, the amounts of the order summary
// (written as the checkout sends them) and the list's price label.
#include "core/util/money.util.h"
#include "features/home/data/models/main_categories.response.h"
#include "features/modules/data/models/sub_module.response.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace zen::modules {

struct SubModuleDataForeign {
    Q_GADGET
    QML_FOREIGN(zen::modules::SubModuleData)
    QML_VALUE_TYPE(subModuleData)
};

class ModulesRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // A price as the summary shows it ("250" -> "250.0"; unreadable: "0.0").
    Q_INVOKABLE static QString amount(const QString &price) { return money::text(money::fromText(price)); }
    // The amount payable: the product price and the delivery charge added in whole paise.
    Q_INVOKABLE static QString payable(const QString &price, const QString &delivery)
    {
        return money::text(money::fromText(price) + money::fromText(delivery));
    }
    // One map per category of the catalogue: "id" ("0" when absent), "title" ("" when absent), "image".
    Q_INVOKABLE static QVariantList categoryRows(const zen::home::MainCategoriesResponse &categories);
    // "PAID" for a price text above 0, else "FREE" (the lists' price reading).
    Q_INVOKABLE static QString priceTag(const QString &price);
};

} // namespace zen::modules

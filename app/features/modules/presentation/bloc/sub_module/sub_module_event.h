#pragma once
// The event of a study module's detail: put it into the cart.
#include <QString>
#include <variant>

namespace zen::modules::sub_module {

// The category id, the module id, a text that is always empty, the list price, the discount price.
struct AddToCart {
    QString catId;
    QString moduleId;
    QString unused;
    QString price;
    QString discountPrice;
    bool operator==(const AddToCart &) const = default;
};

using SubModuleEvent = std::variant<AddToCart>;

} // namespace zen::modules::sub_module

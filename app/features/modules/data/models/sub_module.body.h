#pragma once
// The request of "get_studymaterial": the study modules of one main category in one grouping.
#include "core/json/json.h"

#include <QString>

namespace zen::modules {

struct SubModuleBody {
    QString catid;       // the main category whose modules are listed
    QString type;        // "combo" (combo packs) or "indivisual" (topic-wise), spelt so
    QString productType; // the product kind; the list always asks for "support_notes"

    // "catid", "type", "product_type".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SubModuleBody &) const = default;
};

} // namespace zen::modules

#pragma once
// The one action of the series detail's footer, by the student's standing ("is_subscribed") and the
// series' "type".
#include "features/online_test_series/data/models/series_content_data.model.h"

#include <QString>

namespace zen::series {

// The institute's number, called for a series the student can neither open nor subscribe to.
inline constexpr const char *ContactTelLink = "tel:+915550104477";

enum class FooterAction {
    None,        // no series: no footer
    OpenContent, // push "content-topic"
    Subscribe,   // send SubscribeSeries
    Call,        // open the telephone link
};

struct FooterChoice {
    QString label;
    FooterAction action = FooterAction::None;
    bool operator==(const FooterChoice &) const = default;
};

// 1: "Start", open the content. 0: "Start" and subscribe, or "Contact Us" and call for a "Paid"
// series. Absent or any other number: "Start", and call.
FooterChoice footerFor(const SeriesContentData &series);

} // namespace zen::series

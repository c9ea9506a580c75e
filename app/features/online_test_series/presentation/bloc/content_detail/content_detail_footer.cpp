/*
 * Picks the footer's label and action from the series alone, without keeping any state.
 */
#include "content_detail_footer.h"

namespace zen::series {

FooterChoice footerFor(const SeriesContentData &series)
{
    // The match is exact, so "paid" in small letters counts as not paid.
    const bool paid = series.type == QStringLiteral("Paid");
    if (series.isSubscribed == 1)
        return {QStringLiteral("Start"), FooterAction::OpenContent};
    if (series.isSubscribed == 0)
        return paid ? FooterChoice{QStringLiteral("Contact Us"), FooterAction::Call}
                    : FooterChoice{QStringLiteral("Start"), FooterAction::Subscribe};
    // An empty optional equals neither 1 nor 0, so it ends here too.
    return {QStringLiteral("Start"), FooterAction::Call};
}

} // namespace zen::series

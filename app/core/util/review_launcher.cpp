#include "review_launcher.h"

#include "core/app_settings/app_settings.h"
#include "core/log/log.h"
#include "core/log/log_address.h"
#include "core/util/url_launcher.h"

#include <QUrlQuery>

namespace zen {

DesktopReviewLauncher::DesktopReviewLauncher(std::shared_ptr<UrlLauncher> launcher) : m_launcher(std::move(launcher))
{
}

std::expected<void, QString> DesktopReviewLauncher::requestReview()
{
    const AppSettings &settings = AppSettings::current();
    if (settings.storeProductId.trimmed().isEmpty())
        return std::unexpected(QStringLiteral("no store product id is set"));
    if (settings.storePageUrl.trimmed().isEmpty())
        return std::unexpected(QStringLiteral("no store page is set"));
    QUrl page = UrlLauncher::fromAddress(settings.storePageUrl);
    QUrlQuery query(page);
    query.removeAllQueryItems(QStringLiteral("id"));
    query.addQueryItem(QStringLiteral("id"), settings.storeProductId.trimmed());
    page.setQuery(query);
    if (!m_launcher || !m_launcher->launch(page))
        return std::unexpected(QStringLiteral("the store page could not be opened: ") + addressForLog(page));
    return {};
}

} // namespace zen

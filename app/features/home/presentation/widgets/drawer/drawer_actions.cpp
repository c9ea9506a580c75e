/*
 * Runs the drawer's two shared operations through services looked up in the service locator at
 * each call, so no state is kept here.
 */
#include "drawer_actions.h"

#include "core/app_settings/app_settings.h"
#include "core/di/service_locator.h"
#include "core/util/review_launcher.h"
#include "core/util/share_helper.h"
#include "core/util/url_launcher.h"

#include <QLoggingCategory>

namespace zen::home {

namespace {
Q_LOGGING_CATEGORY(lcDrawer, "zen.home.drawer")
}

void DrawerActions::shareApp()
{
    ShareHelper::shareApp(*sl.get<UrlLauncher>(), AppSettings::current().storePageUrl);
}

bool DrawerActions::rateApp()
{
    const auto result = sl.get<ReviewLauncher>()->requestReview();
    if (result)
        return true;
    // The failure ends here: the caller gets only false, and the error text goes to the log alone.
    qCDebug(lcDrawer).noquote() << "InAppReview_Error: " + result.error();
    return false;
}

} // namespace zen::home

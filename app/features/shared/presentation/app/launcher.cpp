/*
 * Parses addresses strictly, so that a malformed one becomes an invalid URL, and hands them to one
 * shared UrlLauncher.
 */
#include "launcher.h"

#include "core/di/service_locator.h"

namespace zen {

Launcher::Launcher(QObject *parent) : QObject(parent)
{
}

UrlLauncher &Launcher::launcher() const
{
    // Chosen at the first call and kept; a launcher registered later is not picked up.
    if (!m_launcher)
        m_launcher = sl.isRegistered<UrlLauncher>() ? sl.get<UrlLauncher>() : std::make_shared<UrlLauncher>();
    return *m_launcher;
}

bool Launcher::canLaunch(const QString &url) const
{
    return launcher().canLaunch(QUrl(url, QUrl::StrictMode));
}

bool Launcher::launch(const QString &url)
{
    return launcher().launch(QUrl(url, QUrl::StrictMode));
}

} // namespace zen

// A launcher that keeps the addresses it is asked to open instead of handing them to the desktop:
// register it in `sl` (or give it to ServiceFixture) before the QML engine is made. Refused
// addresses never reach it, as they never reach the desktop.
#pragma once

#include "core/util/url_launcher.h"

#include <QList>
#include <QUrl>

namespace zen::test {

class RecordingLauncher : public UrlLauncher {
public:
    bool desktopOpens = true;
    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return desktopOpens;
    }
};

} // namespace zen::test

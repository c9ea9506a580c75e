#pragma once
// Opens outside addresses with the desktop's default handler. Only http, https, mailto and tel are
// ever opened: an address from the service can't start a local program or open a file.
#include <QUrl>

namespace zen {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // True when the address is absolute and its scheme is allowed.
    virtual bool canLaunch(const QUrl &url) const;
    // Opens the address; false when it is not allowed or the desktop could not open it.
    virtual bool launch(const QUrl &url);

    static bool isAllowedScheme(const QUrl &url);
};

} // namespace zen

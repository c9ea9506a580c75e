#include "url_launcher_qml.h"

#include "core/di/service_locator.h"

#include <memory>

namespace zen {

namespace {
// Keeps the locator's instance alive for as long as the engine that uses it.
class SharedOwner : public QObject {
public:
    SharedOwner(std::shared_ptr<QObject> owned, QObject *parent) : QObject(parent), m_owned(std::move(owned)) { }

private:
    std::shared_ptr<QObject> m_owned;
};
} // namespace

UrlLauncher *UrlLauncherQml::create(QQmlEngine *engine, QJSEngine *)
{
    std::shared_ptr<UrlLauncher> launcher =
        sl.isRegistered<UrlLauncher>() ? sl.get<UrlLauncher>() : std::make_shared<UrlLauncher>();
    QJSEngine::setObjectOwnership(launcher.get(), QJSEngine::CppOwnership);
    new SharedOwner(launcher, engine);
    return launcher.get();
}

} // namespace zen

/*
 * Hands QML the application's navigation and theme state holders, fetched from the service locator
 * on first use and then held by shared pointer. A lookup that throws is logged and yields null,
 * which leaves the member empty, so the next call tries again.
 */
#include "app_blocs.h"

#include "core/di/service_locator.h"
#include "core/log/log.h"
#include "core/theme/bloc/theme_bloc.h"
#include "features/shared/presentation/app/snack_bar.util.h"

namespace zen {

AppBlocs::AppBlocs(QObject *parent) : QObject(parent)
{
}

AppBlocs::~AppBlocs() = default;

AppBlocs *AppBlocs::of(QQmlEngine *engine)
{
    static const int typeId = qmlTypeId("Zenvaro.Shared", 1, 0, "AppBlocs");
    if (!engine || typeId < 0)
        return nullptr;
    return engine->singletonInstance<AppBlocs *>(typeId);
}

template <typename T>
static std::shared_ptr<T> lookup(const char *name)
{
    try {
        auto holder = sl.get<T>();
        // The shared pointers own the holder, so the QML engine must never garbage-collect it.
        if (holder)
            QQmlEngine::setObjectOwnership(holder.get(), QQmlEngine::CppOwnership);
        return holder;
    } catch (const std::exception &e) {
        qCCritical(lcState) << "AppBlocs: can't make" << name << ":" << e.what();
        return nullptr;
    }
}

NavigationBloc *AppBlocs::navigationBloc()
{
    // Entered until a lookup succeeds, so the signal is connected once per AppBlocs, however often
    // the property is read.
    if (!m_navigation) {
        m_navigation = lookup<NavigationBloc>("NavigationBloc");
        // The sign-out's message goes to this view's message area.
        if (m_navigation)
            connect(m_navigation.get(), &NavigationBloc::signOutFailed, this, [this](const QString &message) {
                static const int typeId = qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil");
                // Null when no QML engine made this object; the message then goes to the log.
                QQmlEngine *engine = qmlEngine(this);
                auto *snackBar = engine && typeId >= 0 ? engine->singletonInstance<SnackBarUtil *>(typeId) : nullptr;
                if (snackBar)
                    snackBar->showError(message);
                else
                    qCCritical(lcState) << "AppBlocs: no message area for" << message;
            });
    }
    return m_navigation.get();
}

ThemeBloc *AppBlocs::themeBlocObject()
{
    if (!m_theme)
        m_theme = lookup<ThemeBloc>("ThemeBloc");
    return m_theme.get();
}

} // namespace zen

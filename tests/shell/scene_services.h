#pragma once
// What a test of the shared controls on a small scene of its own needs around the scene: the
// services the controls read (preferences in memory, the navigation and the theme), and the
// closing of the scene's window and engine.
#include "test_support.h"

#include "core/di/service_locator.h"
#include "core/prefs/preferences_store.h"
#include "core/theme/bloc/theme_bloc.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <memory>

namespace shelltest {

inline void registerSceneServices()
{
    using namespace zen;
    sl.reset();
    sl.registerInstance<PreferencesStore>(std::make_shared<MemoryPreferencesStore>());
    sl.registerFactory<NavigationBloc>([] { return std::make_shared<NavigationBloc>(); });
    sl.registerFactory<ThemeBloc>([] { return std::make_shared<ThemeBloc>(std::make_shared<CountingDeviceUtil>()); });
}

inline void closeScene(QPointer<QQuickWindow> &window, std::unique_ptr<QQmlEngine> &engine)
{
    delete window.data();
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    zen::sl.reset();
}

} // namespace shelltest

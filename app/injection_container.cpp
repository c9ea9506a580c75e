#include "injection_container.h"

#include "core/di/service_locator.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"

#include <stdexcept>

namespace zen {

using namespace zen::auth;

void init(PlatformServices services)
{
    // State holders: a new instance per lookup.
    sl.registerFactory<NavigationBloc>([] { return std::make_shared<NavigationBloc>(); });

    // Data sources.
    sl.registerLazySingleton<UserLocalDatasource>(
        [] { return std::make_shared<UserLocalDatasourceImpl>(sl.get<PreferencesStore>()); });

    sl.registerLazySingleton<DeviceUtil>(
        [] { return std::make_shared<DeviceUtilImpl>(sl.get<DeviceInfoService>(), sl.get<PreferencesStore>()); });

    // The opened preferences store, the HTTP client, the device-information service.
    sl.registerInstance<PreferencesStore>(std::move(services.preferences));
    auto http = std::move(services.httpClient);
    sl.registerLazySingleton<HttpClient>([http] { return http; });
    auto info = std::move(services.deviceInfo);
    sl.registerLazySingleton<DeviceInfoService>([info] { return info; });
}

PlatformServices defaultPlatformServices(const QUrl &serviceHost)
{
    auto store = std::make_shared<SettingsPreferencesStore>();
    if (!store->open())
        throw std::runtime_error("The preferences store can't be opened: " + SettingsPreferencesStore::defaultPath().toStdString());
    return {store, std::make_shared<QtHttpClient>(serviceHost), std::make_shared<SystemDeviceInfoService>()};
}

} // namespace zen

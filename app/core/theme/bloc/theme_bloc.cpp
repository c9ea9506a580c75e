/*
 * Answers the two theme events by emitting a complete ThemeData: the start-up event first waits
 * for isDark(), the switch event replaces the current variant with the other.
 */
#include "theme_bloc.h"

#include "core/util/device.util.h"

namespace zen {

ThemeBloc::ThemeBloc(std::shared_ptr<DeviceUtil> deviceUtil, QObject *parent)
    : BlocBase(parent), Bloc(MaterialTheme::light()), m_deviceUtil(std::move(deviceUtil))
{
    on<InitialThemeSetEvent>([this](const InitialThemeSetEvent &) {
        await(isDark(), [this](bool dark) {
            emitState(dark ? MaterialTheme::dark() : MaterialTheme::light());
            // Refreshes the stored identifier; the value itself is not needed here.
            if (m_deviceUtil)
                m_deviceUtil->getDeviceId();
        });
    });
    on<ThemeSwitchEvent>([this](const ThemeSwitchEvent &) {
        // Compares the whole theme by value, so a state that differs from dark() in one field
        // switches to dark.
        emitState(state() == MaterialTheme::dark() ? MaterialTheme::light() : MaterialTheme::dark());
    });
}

} // namespace zen

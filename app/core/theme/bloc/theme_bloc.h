#pragma once
// Holds the theme of the whole application. It starts with the light theme; the start-up event settles
// the theme (always light: the choice is not stored) and refreshes the device identifier.
#include "core/bloc/bloc.h"
#include "core/theme/bloc/theme_event.h"
#include "core/theme/theme.h"

#include <memory>

namespace zen {

class DeviceUtil;

// QML knows it as ThemeBloc of Zenvaro.Shared.
class ThemeBloc : public zen::BlocBase, public zen::Bloc<ThemeBloc, ThemeEvent, ThemeData> {
    Q_OBJECT
    Q_PROPERTY(bool dark READ isDarkTheme NOTIFY stateChanged)

public:
    enum class Kind { ThemeData };
    Q_ENUM(Kind)

    explicit ThemeBloc(std::shared_ptr<DeviceUtil> deviceUtil, QObject *parent = nullptr);

    bool isDarkTheme() const { return state().brightness == Brightness::dark; }

    Q_INVOKABLE void initialThemeSet() { add(InitialThemeSetEvent{}); }
    Q_INVOKABLE void themeSwitch() { add(ThemeSwitchEvent{}); }

private:
    std::shared_ptr<DeviceUtil> m_deviceUtil;
};

} // namespace zen

#pragma once
// Events of the theme state holder.
#include <variant>

namespace zen {

// Sent once by the application view at start-up.
struct InitialThemeSetEvent {
    bool operator==(const InitialThemeSetEvent &) const = default;
};
// Handled, but nothing in the client sends it.
struct ThemeSwitchEvent {
    bool operator==(const ThemeSwitchEvent &) const = default;
};
using ThemeEvent = std::variant<InitialThemeSetEvent, ThemeSwitchEvent>;

} // namespace zen

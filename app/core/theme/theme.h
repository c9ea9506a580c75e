#pragma once
// The client's look as a value: the Material 3 colour scheme of each variant, the text theme and the
// few component styles the screens share. Qt 6.4's Material style predates Material 3, so these
// values live here and QML reads them through the `Theme` singleton.
#include "core/theme/text.theme.h"

#include <QColor>
#include <QCoroTask>
#include <QMarginsF>
#include <QSizeF>

namespace zen {

enum class Brightness { light, dark };

// One variant's colour roles, exactly as the scheme defines them.
struct MaterialScheme {
    Brightness brightness = Brightness::light;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor background, onBackground;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary;

    static MaterialScheme lightScheme();
    static MaterialScheme darkScheme();
    bool operator==(const MaterialScheme &) const = default;
};

// The scheme as the screens use it: the defined roles plus the ones derived from them.
struct ColorScheme {
    MaterialScheme roles;
    QColor surfaceTint;             // derived: primary
    QColor surfaceContainerHighest; // derived: surface (the scheme defines no container tones)
    bool operator==(const ColorScheme &) const = default;
};

struct MaterialSchemeUtils {
    static ColorScheme toColorScheme(const MaterialScheme &scheme);
};

// The shared look of one kind of button. Sizes are logical pixels.
struct ButtonStyle {
    QColor background; // invalid: none of its own
    QColor foreground;
    QColor borderColor; // invalid: no border
    double borderWidth = 0.0;
    bool underlined = false;
    QSizeF minimumSize; // (0, 0): no minimum
    QMarginsF padding;
    bool shrinkTapTarget = true;
    bool operator==(const ButtonStyle &) const = default;
};

struct InputFieldStyle {
    bool filled = true;
    QColor fillColor;
    QMarginsF contentPadding;
    QColor borderColor;
    double borderWidth = 1.0;
    double borderRadius = 10.0;
    double labelGap = 4.0;
    bool floatingLabel = true; // labels float automatically
    bool alignLabelToStart = true;
    bool dense = false;
    bool collapsed = false;
    bool operator==(const InputFieldStyle &) const = default;
};

struct ThemeData {
    bool useMaterial3 = true;
    Brightness brightness = Brightness::light;
    QColor primaryColor;
    ColorScheme colorScheme;
    TextTheme textTheme;
    ButtonStyle elevatedButton, textButton, outlinedButton, iconButton;
    InputFieldStyle inputField;
    QColor scaffoldBackground;
    QColor canvasColor;
    bool operator==(const ThemeData &) const = default;
};

struct MaterialTheme {
    static ThemeData light();
    static ThemeData dark();
    static ThemeData theme(const ColorScheme &scheme);
};

// Whether the dark variant was chosen; the choice is not stored anywhere, so always false.
QCoro::Task<bool> isDark();

} // namespace zen

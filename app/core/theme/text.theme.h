#pragma once
// The text theme: the fifteen Material 3 text styles, every one in the "Montserrat" family.
#include <QColor>
#include <QFont>
#include <QString>

namespace zen {

inline constexpr const char *FontFamily = "Montserrat";

struct TextStyle {
    QString family;
    double size = 14.0;         // logical pixels
    int weight = 400;           // CSS-like weight, 100..900
    double letterSpacing = 0.0; // logical pixels
    double lineHeight = 1.0;    // multiple of the size
    QColor color;               // invalid until the theme colours it
    bool operator==(const TextStyle &) const = default;

    QFont toFont() const;
};

struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
    bool operator==(const TextTheme &) const = default;

    // Every style in `color`: body, title and label styles take `bodyColor`, display and headline
    // styles `displayColor`.
    TextTheme apply(const QColor &bodyColor, const QColor &displayColor) const;
};

// The standard Material 3 type scale in `family`.
TextTheme materialTextTheme(const QString &family);

// The display styles of the font's theme with the body and label styles of its body theme; both come
// from "Montserrat", so every style is Montserrat at the standard sizes.
TextTheme createTextTheme();

} // namespace zen

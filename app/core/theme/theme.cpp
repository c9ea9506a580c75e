/*
 * Builds the light and dark looks as plain values. light() and dark() each take their scheme, pass
 * it through toColorScheme(), which adds two derived colours, and hand the result to theme(),
 * which adds the text and component styles. Nothing is cached: a call builds a new ThemeData, and
 * ThemeBloc tells the variants apart by comparing contents.
 */
#include "theme.h"

namespace zen {

namespace {
QColor argb(QRgb value)
{
    // fromRgba() keeps the top byte as alpha, which fromRgb() would ignore: 0xFF004982 is opaque,
    // with red 0x00, green 0x49 and blue 0x82.
    return QColor::fromRgba(value);
}
} // namespace

MaterialScheme MaterialScheme::lightScheme()
{
    // A role left out here stays an invalid QColor without a compile error, so a role added to
    // MaterialScheme needs a value in both variants.
    MaterialScheme s;
    s.brightness = Brightness::light;
    s.primary = argb(0xFF004982);
    s.onPrimary = argb(0xFFFFFFFF);
    s.primaryContainer = argb(0xFF0A6EBD);
    s.onPrimaryContainer = argb(0xFFFFFFFF);
    s.secondary = argb(0xFF6D5B48);
    s.onSecondary = argb(0xFFFFFFFF);
    s.secondaryContainer = argb(0xFFF6DEC6);
    s.onSecondaryContainer = argb(0xFF554533);
    s.tertiary = argb(0xFF0C6780);
    s.onTertiary = argb(0xFFFFFFFF);
    s.tertiaryContainer = argb(0xFF8FD6F3);
    s.onTertiaryContainer = argb(0xFF004051);
    s.error = argb(0xFFBA1A1A);
    s.onError = argb(0xFFFFFFFF);
    s.errorContainer = argb(0xFFFFDAD6);
    s.onErrorContainer = argb(0xFF410002);
    s.background = argb(0xFFF8F9FF);
    s.onBackground = argb(0xFF181C21);
    s.surface = argb(0xFFFFF8F3);
    s.onSurface = argb(0xFF1F1B15);
    s.surfaceVariant = argb(0xFFDAE4E8);
    s.onSurfaceVariant = argb(0xFF3E484C);
    s.outline = argb(0xFF6E797C);
    s.outlineVariant = argb(0xFFBEC8CC);
    s.shadow = argb(0xFF000000);
    s.scrim = argb(0xFF000000);
    s.inverseSurface = argb(0xFF343029);
    s.onInverseSurface = argb(0xFFF9EFE5);
    s.inversePrimary = argb(0xFFA1C9FF);
    return s;
}

MaterialScheme MaterialScheme::darkScheme()
{
    MaterialScheme s;
    // theme() copies this into ThemeData, where ThemeBloc::isDarkTheme() reads it.
    s.brightness = Brightness::dark;
    s.primary = argb(0xFFA1C9FF);
    s.onPrimary = argb(0xFF00325B);
    s.primaryContainer = argb(0xFF0064AE);
    s.onPrimaryContainer = argb(0xFFFFFFFF);
    s.secondary = argb(0xFFFFFFFF);
    s.onSecondary = argb(0xFF3C2E1E);
    s.secondaryContainer = argb(0xFFE8D0B9);
    s.onSecondaryContainer = argb(0xFF4C3D2B);
    s.tertiary = argb(0xFFC9EEFF);
    s.onTertiary = argb(0xFF003544);
    s.tertiaryContainer = argb(0xFF81C8E5);
    s.onTertiaryContainer = argb(0xFF003544);
    s.error = argb(0xFFFFB4AB);
    s.onError = argb(0xFF690005);
    s.errorContainer = argb(0xFF93000A);
    s.onErrorContainer = argb(0xFFFFDAD6);
    s.background = argb(0xFF101418);
    s.onBackground = argb(0xFFE0E2E9);
    s.surface = argb(0xFF16130D);
    s.onSurface = argb(0xFFEAE1D7);
    s.surfaceVariant = argb(0xFF3E484C);
    s.onSurfaceVariant = argb(0xFFBEC8CC);
    s.outline = argb(0xFF889296);
    s.outlineVariant = argb(0xFF3E484C);
    s.shadow = argb(0xFF000000);
    s.scrim = argb(0xFF000000);
    s.inverseSurface = argb(0xFFEAE1D7);
    s.onInverseSurface = argb(0xFF343029);
    s.inversePrimary = argb(0xFF0060A8);
    return s;
}

ColorScheme MaterialSchemeUtils::toColorScheme(const MaterialScheme &scheme)
{
    // Filled by position, so the order must follow the fields of ColorScheme: the light scheme
    // gives surfaceTint 0xFF004982 and surfaceContainerHighest 0xFFFFF8F3.
    return ColorScheme{scheme, scheme.primary, scheme.surface};
}

ThemeData MaterialTheme::theme(const ColorScheme &scheme)
{
    const MaterialScheme &c = scheme.roles;
    ThemeData t;
    t.useMaterial3 = true;
    t.brightness = c.brightness;
    // Fixed for both variants and distinct from the scheme's own primary, which is 0xFF004982 in
    // the light one.
    t.primaryColor = argb(0xFF014983);
    t.colorScheme = scheme;
    // One colour for both arguments, so headings and body text look alike in colour.
    t.textTheme = createTextTheme().apply(c.onSurface, c.onSurface);

    const QSizeF noMinimum(0, 0);
    const QMarginsF noPadding(0, 0, 0, 0);
    // The values go by position: background, foreground, border colour, border width, underline,
    // minimum size, padding, tap target. The fill is fixed while the foreground follows the
    // scheme, so just the latter changes with the variant.
    t.elevatedButton = ButtonStyle{argb(0xFF0A6EBD), c.onPrimary, QColor(), 0.0, false, noMinimum, noPadding, true};
    t.textButton = ButtonStyle{QColor(), c.onPrimary, QColor(), 0.0, true, noMinimum, noPadding, true};
    // The one button style with a border: a valid border colour and a width of 1, where the others
    // have an invalid colour and 0.
    t.outlinedButton = ButtonStyle{c.onPrimary, argb(0xFF004880), c.primary, 1.0, false, noMinimum, noPadding, true};
    t.iconButton = ButtonStyle{QColor(), argb(0xFF004880), QColor(), 0.0, false, noMinimum, noPadding, true};

    InputFieldStyle input;
    input.filled = true;
    input.fillColor = argb(0xFFF9F9F9);
    // QMarginsF takes left, top, right, bottom, so the 20 pixels are a left inset.
    input.contentPadding = QMarginsF(20, 0, 0, 0);
    input.borderColor = argb(0xFF000000);
    input.borderWidth = 1.0;
    input.borderRadius = 10.0;
    input.labelGap = 4.0;
    input.floatingLabel = true;
    input.alignLabelToStart = true;
    input.dense = false;
    input.collapsed = false;
    t.inputField = input;

    // Two different roles: in the light variant the scaffold is 0xFFF8F9FF and the canvas
    // 0xFFFFF8F3.
    t.scaffoldBackground = c.background;
    t.canvasColor = c.surface;
    return t;
}

ThemeData MaterialTheme::light()
{
    return theme(MaterialSchemeUtils::toColorScheme(MaterialScheme::lightScheme()));
}

ThemeData MaterialTheme::dark()
{
    return theme(MaterialSchemeUtils::toColorScheme(MaterialScheme::darkScheme()));
}

QCoro::Task<bool> isDark()
{
    // Finishes without suspending, but callers must still await it as a task, as ThemeBloc does.
    co_return false;
}

} // namespace zen

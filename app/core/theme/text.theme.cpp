/*
 * Builds the text styles of the theme and turns a style into a QFont. materialTextTheme() fills
 * the fifteen styles without colour, createTextTheme() combines two such sets, and apply() colours
 * a copy. A QFont holds neither line height nor colour, so whoever draws the text must take those
 * from the TextStyle.
 */
#include "text.theme.h"

#include <cmath>

namespace zen {

QFont TextStyle::toFont() const
{
    QFont font(family);
    // QFont takes whole pixels, so 14.5 becomes 15; a size below 0.5 would round to 0, which QFont
    // rejects.
    font.setPixelSize(int(std::lround(size)));
    // Qt 6 weights use the CSS scale, so the cast needs no mapping: 500 is QFont::Medium.
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Texts are shown as written: without this the Material style's capitals reach every button.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

TextTheme TextTheme::apply(const QColor &bodyColor, const QColor &displayColor) const
{
    TextTheme t = *this;
    // The loop goes over pointers so that it writes into `t`; a list of values would colour
    // temporary copies.
    for (TextStyle *s :
         {&t.displayLarge, &t.displayMedium, &t.displaySmall, &t.headlineLarge, &t.headlineMedium, &t.headlineSmall})
        s->color = displayColor;
    for (TextStyle *s : {&t.titleLarge, &t.titleMedium, &t.titleSmall, &t.bodyLarge, &t.bodyMedium, &t.bodySmall,
                         &t.labelLarge, &t.labelMedium, &t.labelSmall})
        s->color = bodyColor;
    return t;
}

TextTheme materialTextTheme(const QString &family)
{
    // Size, weight, letter spacing and line height (as line box / size) of the Material 3 type scale.
    auto s = [&family](double size, int weight, double spacing, double lineBox) {
        // The line box becomes a multiple of the size: 24 over 16 gives 1.5. The colour stays
        // invalid until apply() sets it.
        return TextStyle{family, size, weight, spacing, lineBox / size, QColor()};
    };
    TextTheme t;
    t.displayLarge = s(57, 400, -0.25, 64);
    t.displayMedium = s(45, 400, 0, 52);
    t.displaySmall = s(36, 400, 0, 44);
    t.headlineLarge = s(32, 400, 0, 40);
    t.headlineMedium = s(28, 400, 0, 36);
    t.headlineSmall = s(24, 400, 0, 32);
    t.titleLarge = s(22, 400, 0, 28);
    t.titleMedium = s(16, 500, 0.15, 24);
    t.titleSmall = s(14, 500, 0.1, 20);
    t.labelLarge = s(14, 500, 0.1, 20);
    t.labelMedium = s(12, 500, 0.5, 16);
    t.labelSmall = s(11, 500, 0.5, 16);
    t.bodyLarge = s(16, 400, 0.5, 24);
    t.bodyMedium = s(14, 400, 0.25, 20);
    t.bodySmall = s(12, 400, 0.4, 16);
    return t;
}

TextTheme createTextTheme()
{
    const QString family = QString::fromLatin1(FontFamily);
    const TextTheme body = materialTextTheme(family);
    TextTheme display = materialTextTheme(family);
    // Both sets use one family, so these copies change no value as it stands; they count once the
    // two families differ. Title styles stay with the display set.
    display.bodyLarge = body.bodyLarge;
    display.bodyMedium = body.bodyMedium;
    display.bodySmall = body.bodySmall;
    display.labelLarge = body.labelLarge;
    display.labelMedium = body.labelMedium;
    display.labelSmall = body.labelSmall;
    return display;
}

} // namespace zen

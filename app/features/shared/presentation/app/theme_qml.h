/*
 * Turns the theme held by ThemeBloc into properties that QML can bind to, and softens a change of
 * theme. Two themes are kept, the one being left and the target, with a progress from 0 to 1
 * between them. Each colour getter mixes the two through blend, while sizes, fonts and flags read
 * the target and so switch at once. follow sets the two themes and restarts the animation, whose
 * steps move the progress and emit changed. That one signal makes QML read the getters again, so a
 * property that depends on the theme must name it.
 */
#pragma once
// The `Theme` singleton of QML: the current theme of the application-wide ThemeBloc as colour roles,
// text styles (fonts) and the shared component styles. A change of theme blends the colours over
// 200 ms.
#include "core/theme/theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantAnimation>

namespace zen {

class ThemeBloc;

class ThemeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY changed)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY changed)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY changed)
    Q_PROPERTY(QColor canvasColor READ canvasColor NOTIFY changed)
    Q_PROPERTY(QColor elevatedButtonBackground READ elevatedButtonBackground NOTIFY changed)
    Q_PROPERTY(QColor elevatedButtonForeground READ elevatedButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor textButtonForeground READ textButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor outlinedButtonBackground READ outlinedButtonBackground NOTIFY changed)
    Q_PROPERTY(QColor outlinedButtonForeground READ outlinedButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor outlinedButtonBorder READ outlinedButtonBorder NOTIFY changed)
    Q_PROPERTY(QColor iconButtonForeground READ iconButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor inputFillColor READ inputFillColor NOTIFY changed)
    Q_PROPERTY(QColor inputBorderColor READ inputBorderColor NOTIFY changed)
    Q_PROPERTY(double outlinedButtonBorderWidth READ outlinedButtonBorderWidth NOTIFY changed)
    Q_PROPERTY(double inputBorderWidth READ inputBorderWidth NOTIFY changed)
    Q_PROPERTY(double inputBorderRadius READ inputBorderRadius NOTIFY changed)
    Q_PROPERTY(double inputContentPaddingLeft READ inputContentPaddingLeft NOTIFY changed)
    Q_PROPERTY(double inputContentPaddingTop READ inputContentPaddingTop NOTIFY changed)
    Q_PROPERTY(double inputContentPaddingRight READ inputContentPaddingRight NOTIFY changed)
    Q_PROPERTY(double inputContentPaddingBottom READ inputContentPaddingBottom NOTIFY changed)
    Q_PROPERTY(double inputLabelGap READ inputLabelGap NOTIFY changed)
    Q_PROPERTY(bool textButtonUnderlined READ textButtonUnderlined NOTIFY changed)
    Q_PROPERTY(double elevatedButtonPadding READ elevatedButtonPadding NOTIFY changed)
    Q_PROPERTY(double textButtonPadding READ textButtonPadding NOTIFY changed)
    Q_PROPERTY(double outlinedButtonPadding READ outlinedButtonPadding NOTIFY changed)
    Q_PROPERTY(double iconButtonPadding READ iconButtonPadding NOTIFY changed)
    Q_PROPERTY(double buttonMinimumWidth READ buttonMinimumWidth CONSTANT)
    Q_PROPERTY(double buttonMinimumHeight READ buttonMinimumHeight CONSTANT)
    Q_PROPERTY(double textButtonMinimumHeight READ textButtonMinimumHeight CONSTANT)
    Q_PROPERTY(double iconButtonSize READ iconButtonSize CONSTANT)
    Q_PROPERTY(double fieldMinimumHeight READ fieldMinimumHeight CONSTANT)
    Q_PROPERTY(QFont displayLarge READ displayLarge NOTIFY changed)
    Q_PROPERTY(QFont displayMedium READ displayMedium NOTIFY changed)
    Q_PROPERTY(QFont displaySmall READ displaySmall NOTIFY changed)
    Q_PROPERTY(QFont headlineLarge READ headlineLarge NOTIFY changed)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium NOTIFY changed)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall NOTIFY changed)
    Q_PROPERTY(QFont titleLarge READ titleLarge NOTIFY changed)
    Q_PROPERTY(QFont titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(QFont titleSmall READ titleSmall NOTIFY changed)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium NOTIFY changed)
    Q_PROPERTY(QFont bodySmall READ bodySmall NOTIFY changed)
    Q_PROPERTY(QFont labelLarge READ labelLarge NOTIFY changed)
    Q_PROPERTY(QFont labelMedium READ labelMedium NOTIFY changed)
    Q_PROPERTY(QFont labelSmall READ labelSmall NOTIFY changed)

public:
    // The QML engine calls this to make the singleton, because the class has no default
    // constructor for it to use. The bloc is looked up through the engine, so it has to be
    // reachable from there before QML first touches Theme; otherwise the object gets a null bloc
    // and stays on the light theme.
    static ThemeQml *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
    // Follows `bloc` (the light theme while there is none).
    ThemeQml(ThemeBloc *bloc, QObject *parent);

    // Gives the target, not the mix on screen: during a blend it is already the new theme. The
    // reference points into this object, and the next change of theme overwrites what it refers
    // to.
    const ThemeData &theme() const { return m_to; }
    // Flips at the start of a blend, not half way: from light to dark it is true while the colours
    // are still almost light.
    bool dark() const { return m_to.brightness == Brightness::dark; }
    QString fontFamily() const { return QString::fromLatin1(FontFamily); }
    // In milliseconds. The constructor gives this same number to m_animation, so a QML animation
    // bound to it runs as long as the colour blend.
    static int animationDuration() { return 200; }

    // Pattern of the colour getters: a lambda without captures picks one field, and blend calls it
    // on the old and the new theme. A primary that goes from black to white reads as mid grey 100
    // ms into a change, since the animation is linear by default.
    QColor primary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.primary; });
    }
    QColor onPrimary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onPrimary; });
    }
    QColor primaryContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.primaryContainer; });
    }
    QColor onPrimaryContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onPrimaryContainer; });
    }
    QColor secondary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.secondary; });
    }
    QColor onSecondary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onSecondary; });
    }
    QColor secondaryContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.secondaryContainer; });
    }
    QColor onSecondaryContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onSecondaryContainer; });
    }
    QColor tertiary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.tertiary; });
    }
    QColor onTertiary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onTertiary; });
    }
    QColor tertiaryContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.tertiaryContainer; });
    }
    QColor onTertiaryContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onTertiaryContainer; });
    }
    QColor error() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.error; });
    }
    QColor onError() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onError; });
    }
    QColor errorContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.errorContainer; });
    }
    QColor onErrorContainer() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onErrorContainer; });
    }
    QColor background() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.background; });
    }
    QColor onBackground() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onBackground; });
    }
    QColor surface() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.surface; });
    }
    QColor onSurface() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onSurface; });
    }
    QColor surfaceVariant() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.surfaceVariant; });
    }
    QColor onSurfaceVariant() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onSurfaceVariant; });
    }
    QColor outline() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.outline; });
    }
    QColor outlineVariant() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.outlineVariant; });
    }
    QColor shadow() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.shadow; });
    }
    QColor scrim() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.scrim; });
    }
    QColor inverseSurface() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.inverseSurface; });
    }
    QColor onInverseSurface() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.onInverseSurface; });
    }
    QColor inversePrimary() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.roles.inversePrimary; });
    }
    // This colour and the next sit directly in colorScheme, beside the roles and not among them,
    // so they are not reached through roles.
    QColor surfaceTint() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.surfaceTint; });
    }
    QColor surfaceContainerHighest() const
    {
        return blend([](const ThemeData &t) { return t.colorScheme.surfaceContainerHighest; });
    }
    // Read from the theme itself and not from colorScheme.roles.primary: the two are separate
    // fields, and a theme may give them different values.
    QColor primaryColor() const
    {
        return blend([](const ThemeData &t) { return t.primaryColor; });
    }
    QColor scaffoldBackground() const
    {
        return blend([](const ThemeData &t) { return t.scaffoldBackground; });
    }
    QColor canvasColor() const
    {
        return blend([](const ThemeData &t) { return t.canvasColor; });
    }
    // The colours from here to inputBorderColor belong to the component styles. They blend like
    // the roles, so a button and the page behind it change in step.
    QColor elevatedButtonBackground() const
    {
        return blend([](const ThemeData &t) { return t.elevatedButton.background; });
    }
    QColor elevatedButtonForeground() const
    {
        return blend([](const ThemeData &t) { return t.elevatedButton.foreground; });
    }
    QColor textButtonForeground() const
    {
        return blend([](const ThemeData &t) { return t.textButton.foreground; });
    }
    QColor outlinedButtonBackground() const
    {
        return blend([](const ThemeData &t) { return t.outlinedButton.background; });
    }
    QColor outlinedButtonForeground() const
    {
        return blend([](const ThemeData &t) { return t.outlinedButton.foreground; });
    }
    QColor outlinedButtonBorder() const
    {
        return blend([](const ThemeData &t) { return t.outlinedButton.borderColor; });
    }
    QColor iconButtonForeground() const
    {
        return blend([](const ThemeData &t) { return t.iconButton.foreground; });
    }
    QColor inputFillColor() const
    {
        return blend([](const ThemeData &t) { return t.inputField.fillColor; });
    }
    QColor inputBorderColor() const
    {
        return blend([](const ThemeData &t) { return t.inputField.borderColor; });
    }
    // Widths, radii, gaps and paddings are not blended, so they change once per theme and not on
    // each step of the animation. A border that goes from 1 to 2 is 2 from the first signal on.
    double outlinedButtonBorderWidth() const
    {
        const ThemeData &t = m_to;
        return t.outlinedButton.borderWidth;
    }
    double inputBorderWidth() const
    {
        const ThemeData &t = m_to;
        return t.inputField.borderWidth;
    }
    double inputBorderRadius() const
    {
        const ThemeData &t = m_to;
        return t.inputField.borderRadius;
    }
    // The four sides of the field's padding are separate properties, so a theme can use a
    // different amount for each, for example more at the left than at the top. The buttons below
    // expose one number instead.
    double inputContentPaddingLeft() const
    {
        const ThemeData &t = m_to;
        return t.inputField.contentPadding.left();
    }
    double inputContentPaddingTop() const
    {
        const ThemeData &t = m_to;
        return t.inputField.contentPadding.top();
    }
    double inputContentPaddingRight() const
    {
        const ThemeData &t = m_to;
        return t.inputField.contentPadding.right();
    }
    double inputContentPaddingBottom() const
    {
        const ThemeData &t = m_to;
        return t.inputField.contentPadding.bottom();
    }
    double inputLabelGap() const
    {
        const ThemeData &t = m_to;
        return t.inputField.labelGap;
    }
    bool textButtonUnderlined() const { return m_to.textButton.underlined; }
    // Every button style pads its content by the same amount on each side.
    double elevatedButtonPadding() const { return m_to.elevatedButton.padding.left(); }
    // The left side stands for all four. A text button style with unequal sides would still be
    // reported as this one number, so such a style needs a property for each side first.
    double textButtonPadding() const { return m_to.textButton.padding.left(); }
    double outlinedButtonPadding() const { return m_to.outlinedButton.padding.left(); }
    double iconButtonPadding() const { return m_to.iconButton.padding.left(); }
    // The theme's button styles ask for no minimum size and a tap target shrunk to the button; the
    // styled controls keep Material's standard sizes instead, so that every control stays easy to
    // hit with a pointer and has room for a visible keyboard focus.
    static double buttonMinimumWidth() { return 64; }
    // These minimums are static: they take nothing from m_to, and a change of theme cannot alter
    // them. That is what lets their properties be CONSTANT.
    static double buttonMinimumHeight() { return 40; }
    // A text button is often a link inside a form or a line of text: it keeps the smallest target
    // the web's accessibility guidelines allow, so that a form's main button stays in view.
    static double textButtonMinimumHeight() { return 24; }
    static double iconButtonSize() { return 40; }
    static double fieldMinimumHeight() { return 48; }
    // Fonts are made from the target's text style on each read and are not blended. A binding on a
    // font is still evaluated again on each step of a blend, because it shares the changed signal.
    QFont displayLarge() const { return m_to.textTheme.displayLarge.toFont(); }
    QFont displayMedium() const { return m_to.textTheme.displayMedium.toFont(); }
    QFont displaySmall() const { return m_to.textTheme.displaySmall.toFont(); }
    QFont headlineLarge() const { return m_to.textTheme.headlineLarge.toFont(); }
    QFont headlineMedium() const { return m_to.textTheme.headlineMedium.toFont(); }
    QFont headlineSmall() const { return m_to.textTheme.headlineSmall.toFont(); }
    QFont titleLarge() const { return m_to.textTheme.titleLarge.toFont(); }
    QFont titleMedium() const { return m_to.textTheme.titleMedium.toFont(); }
    QFont titleSmall() const { return m_to.textTheme.titleSmall.toFont(); }
    QFont bodyLarge() const { return m_to.textTheme.bodyLarge.toFont(); }
    QFont bodyMedium() const { return m_to.textTheme.bodyMedium.toFont(); }
    QFont bodySmall() const { return m_to.textTheme.bodySmall.toFont(); }
    QFont labelLarge() const { return m_to.textTheme.labelLarge.toFont(); }
    QFont labelMedium() const { return m_to.textTheme.labelMedium.toFont(); }
    QFont labelSmall() const { return m_to.textTheme.labelSmall.toFont(); }

Q_SIGNALS:
    // follow emits this once when the target is replaced, then the animation emits it for each
    // step, so handlers connected to it should be cheap. It does not tell which property changed.
    void changed();

private:
    // Makes next the target and starts a blend towards it. A theme equal to the present target is
    // ignored, so a bloc that reports the same state again neither restarts the animation nor
    // emits changed.
    void follow(const ThemeData &next);
    // Gives the colour to show now. get is a callable that takes a ThemeData and returns a QColor;
    // it runs once when no blend is under way and twice during one.
    template <typename Get>
    QColor blend(Get get) const
    {
        const QColor to = get(m_to);
        // At rest the target's colour is returned as it is, without a trip through floating-point
        // channels, so it stays exactly the colour the theme names. The last step of the animation
        // sets 1.0 and ends here too.
        if (m_progress >= 1.0)
            return to;
        const QColor from = get(m_from);
        const double t = m_progress;
        // Each channel moves linearly, alpha included, so a transparent colour fades in gradually.
        // With t at 0.25, 50 ms into the change, a red of 0.2 going to 0.6 gives 0.2 + 0.4 * 0.25
        // = 0.3. As t stays within 0 and 1, the result stays between the two ends.
        return QColor::fromRgbF(
            from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
            from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
    }

    // Not owned. When the bloc is destroyed the pointer turns null and the connection to its
    // stateChanged goes with it, so follow is no longer called and the last theme stays.
    QPointer<ThemeBloc> m_bloc;
    // The order of declaration matters: the constructor copies m_from into m_to, and members are
    // initialised in this order, not in that of the initialiser list.
    ThemeData m_from, m_to;
    // Starts at 1.0, so the first theme is shown at once, with no blend from anything. follow sets
    // it to 0.0 before it emits changed, and the animation brings it back to 1.0.
    double m_progress = 1.0;
    QVariantAnimation m_animation;
};

} // namespace zen

// The theme as a value, and the theme state holder.
#include "core/theme/bloc/theme_bloc.h"
#include "core/theme/theme.h"
#include "core/util/device.util.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace zen;

namespace {
using shelltest::CountingDeviceUtil;
} // namespace

// The slots share no fixture: blocs and device counters are locals of the slot that uses them, so
// the tests hold in whatever order they run. Colours are compared as packed 0xAARRGGBB numbers, so
// a wrong alpha fails a test as surely as a wrong hue.
class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The colours are read from both themes while the table is built, and each row carries one
    // role with its expected value. The "light" or "dark" prefix is what tells a failing row's
    // theme, since the same role can stand in the table twice.
    void colourRoles_data()
    {
        QTest::addColumn<QColor>("actual");
        QTest::addColumn<QRgb>("expected");
        const MaterialScheme l = MaterialTheme::light().colorScheme.roles;
        const MaterialScheme d = MaterialTheme::dark().colorScheme.roles;
        QTest::newRow("light primary") << l.primary << QRgb(0xFF004982);
        QTest::newRow("light primaryContainer") << l.primaryContainer << QRgb(0xFF0A6EBD);
        QTest::newRow("light secondary") << l.secondary << QRgb(0xFF6D5B48);
        QTest::newRow("light tertiaryContainer") << l.tertiaryContainer << QRgb(0xFF8FD6F3);
        QTest::newRow("light error") << l.error << QRgb(0xFFBA1A1A);
        QTest::newRow("light background") << l.background << QRgb(0xFFF8F9FF);
        QTest::newRow("light surface") << l.surface << QRgb(0xFFFFF8F3);
        QTest::newRow("light onSurface") << l.onSurface << QRgb(0xFF1F1B15);
        QTest::newRow("light outline") << l.outline << QRgb(0xFF6E797C);
        QTest::newRow("light inverseSurface") << l.inverseSurface << QRgb(0xFF343029);
        QTest::newRow("light onInverseSurface") << l.onInverseSurface << QRgb(0xFFF9EFE5);
        QTest::newRow("light inversePrimary") << l.inversePrimary << QRgb(0xFFA1C9FF);
        QTest::newRow("dark primary") << d.primary << QRgb(0xFFA1C9FF);
        QTest::newRow("dark secondary") << d.secondary << QRgb(0xFFFFFFFF);
        QTest::newRow("dark surface") << d.surface << QRgb(0xFF16130D);
        QTest::newRow("dark onSurface") << d.onSurface << QRgb(0xFFEAE1D7);
        QTest::newRow("dark inversePrimary") << d.inversePrimary << QRgb(0xFF0060A8);
    }
    // Comparing rgba() brings both sides to 8 bits per channel. QColor's own equality also looks
    // at the colour model and at 16-bit channels, so equal-looking colours could differ there.
    void colourRoles()
    {
        QFETCH(QColor, actual);
        QFETCH(QRgb, expected);
        QCOMPARE(actual.rgba(), expected);
    }

    // Several blues here are nearly equal but not interchangeable: primaryColor is 0xFF014983 in
    // both themes, the outlined button's border is 0xFF004982 like the light primary role, and its
    // foreground is 0xFF004880.
    void themeSettings()
    {
        const ThemeData t = MaterialTheme::light();
        QVERIFY(t.useMaterial3);
        QCOMPARE(t.brightness, Brightness::light);
        QCOMPARE(t.primaryColor.rgba(), QRgb(0xFF014983));
        QCOMPARE(MaterialTheme::dark().primaryColor.rgba(), QRgb(0xFF014983));
        QCOMPARE(t.scaffoldBackground.rgba(), QRgb(0xFFF8F9FF));
        QCOMPARE(t.canvasColor.rgba(), QRgb(0xFFFFF8F3));

        QCOMPARE(t.elevatedButton.background.rgba(), QRgb(0xFF0A6EBD));
        QCOMPARE(t.elevatedButton.minimumSize, QSizeF(0, 0));
        QCOMPARE(t.elevatedButton.padding, QMarginsF());
        QVERIFY(t.textButton.underlined);
        QCOMPARE(t.textButton.foreground.rgba(), QRgb(0xFFFFFFFF));
        QCOMPARE(t.outlinedButton.background.rgba(), QRgb(0xFFFFFFFF));
        QCOMPARE(t.outlinedButton.foreground.rgba(), QRgb(0xFF004880));
        QCOMPARE(t.outlinedButton.borderColor.rgba(), QRgb(0xFF004982));
        QCOMPARE(t.outlinedButton.borderWidth, 1.0);
        QCOMPARE(t.iconButton.foreground.rgba(), QRgb(0xFF004880));

        QVERIFY(t.inputField.filled);
        QCOMPARE(t.inputField.fillColor.rgba(), QRgb(0xFFF9F9F9));
        QCOMPARE(t.inputField.borderColor.rgba(), QRgb(0xFF000000));
        QCOMPARE(t.inputField.borderRadius, 10.0);
        // QMarginsF takes left, top, right, bottom, so this is 20 before the text and nothing on
        // the other sides.
        QCOMPARE(t.inputField.contentPadding, QMarginsF(20, 0, 0, 0));
        QCOMPARE(t.inputField.labelGap, 4.0);
        QVERIFY(!t.inputField.dense && !t.inputField.collapsed);
    }

    // Every style is Montserrat in onSurface, at the Material 3 sizes.
    void textTheme()
    {
        const TextTheme tt = MaterialTheme::light().textTheme;
        const QList<TextStyle> all = {tt.displayLarge,   tt.displayMedium, tt.displaySmall, tt.headlineLarge,
                                      tt.headlineMedium, tt.headlineSmall, tt.titleLarge,   tt.titleMedium,
                                      tt.titleSmall,     tt.bodyLarge,     tt.bodyMedium,   tt.bodySmall,
                                      tt.labelLarge,     tt.labelMedium,   tt.labelSmall};
        // The Material style's button font writes labels in capitals; a screen's own text must
        // win over it, as written.
        QFont capitals;
        capitals.setCapitalization(QFont::AllUppercase);
        for (const TextStyle &s : all) {
            QCOMPARE(s.family, QStringLiteral("Montserrat"));
            QCOMPARE(s.color.rgba(), QRgb(0xFF1F1B15));
            // MixedCase is also QFont's default, so asking toFont() alone would prove nothing.
            // resolve() fills attributes that were never set from the other font: if toFont() left
            // the capitalization unset, AllUppercase would come through here.
            QCOMPARE(s.toFont().resolve(capitals).capitalization(), QFont::MixedCase);
        }
        QCOMPARE(tt.bodyMedium.size, 14.0);
        QCOMPARE(tt.titleMedium.weight, 500);
        QCOMPARE(tt.displayLarge.size, 57.0);
        QCOMPARE(tt.labelSmall.size, 11.0);
        QCOMPARE(tt.bodyMedium.toFont().family(), QStringLiteral("Montserrat"));
        // pixelSize() gives -1 for a font sized in points, so this also pins that the style's size
        // is applied in pixels.
        QCOMPARE(tt.bodyMedium.toFont().pixelSize(), 14);
    }

    // The bloc tests below compare whole states, so they rest on this equality. The last check
    // matters as much as the first two, because a comparison that always said "equal" would pass
    // those.
    void themesCompareByValue()
    {
        QCOMPARE(MaterialTheme::light(), MaterialTheme::light());
        QCOMPARE(MaterialTheme::dark(), MaterialTheme::dark());
        QVERIFY(!(MaterialTheme::light() == MaterialTheme::dark()));
    }

    void initialEventSettlesLightAndRefreshesDeviceId()
    {
        auto device = std::make_shared<CountingDeviceUtil>();
        ThemeBloc bloc(device);
        QCOMPARE(bloc.state(), MaterialTheme::light());
        // -1 stands for "no emission seen". The slot overwrites it with the number of device calls
        // made by the time the state changed, so it records order as well as occurrence.
        int callsAtEmit = -1;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { callsAtEmit = device->calls; });

        bloc.add(InitialThemeSetEvent{});
        QTRY_COMPARE(device->calls, 1);
        QCOMPARE(bloc.state(), MaterialTheme::light());
        // Light was already the state: nothing new is emitted, the identifier is still refreshed.
        QCOMPARE(callsAtEmit, -1);
    }

    void initialEventAfterDarkEmitsLightBeforeTheDeviceId()
    {
        auto device = std::make_shared<CountingDeviceUtil>();
        ThemeBloc bloc(device);
        bloc.add(ThemeSwitchEvent{});
        QCOMPARE(bloc.state(), MaterialTheme::dark());
        int callsAtEmit = -1;
        // Connected after the switch to dark, so that emission isn't recorded and only the return
        // to light can set callsAtEmit.
        connect(&bloc, &BlocBase::stateChanged, this, [&] { callsAtEmit = device->calls; });
        bloc.add(InitialThemeSetEvent{});
        QTRY_COMPARE(device->calls, 1);
        QCOMPARE(bloc.state(), MaterialTheme::light());
        // 0 means the state went out before the device was asked; 1 would mean after it, and -1
        // that nothing was emitted.
        QCOMPARE(callsAtEmit, 0);
    }

    // The state is checked straight after each add(), without waiting, so the switch has to be
    // complete when add() returns. Two emissions show that both steps were announced, not just the
    // final state.
    void switchTwiceReturnsToLight()
    {
        ThemeBloc bloc(std::make_shared<CountingDeviceUtil>());
        QSignalSpy spy(&bloc, &BlocBase::stateChanged);
        bloc.add(ThemeSwitchEvent{});
        QVERIFY(bloc.isDarkTheme());
        bloc.add(ThemeSwitchEvent{});
        QCOMPARE(bloc.state(), MaterialTheme::light());
        QCOMPARE(spy.count(), 2);
    }
};

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"

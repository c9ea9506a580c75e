// The styled controls as drawn: a plain button, field or link shows the theme's component styles
// (fills, outlines, padding, standard sizes), read back from the rendered window pixel by pixel.
#include "scene_services.h"

#include "qml_modules.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;

namespace {

// A pixel counts as ink of a text when it is much darker than the light fills around it.
bool isInk(QColor c)
{
    return c.lightness() < 128;
}

} // namespace

class StyledControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QImage m_image;

    // Shows `body` in a white window and keeps one grab of it.
    bool show(const QByteArray &body)
    {
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\nimport Zenvaro.Auth\n"
                          "ApplicationWindow { width: 480; height: 360; visible: true; color: \"white\"\n" +
                              body + "\n}",
                          QUrl(QStringLiteral("file:///styled_controls_test.qml")));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        if (!m_window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        if (!QTest::qWaitForWindowExposed(m_window))
            return false;
        regrab();
        return true;
    }

    void regrab()
    {
        QTest::qWait(50); // let bindings that follow focus or text changes reach the scene
        m_image = m_window->grabWindow();
    }

    QQuickItem *find(const QString &name) const { return m_window ? m_window->findChild<QQuickItem *>(name) : nullptr; }

    // The colour at `pos` inside `item` (item coordinates, logical pixels).
    QColor at(QQuickItem *item, QPointF pos) const
    {
        const QPointF scene = item->mapToScene(pos);
        const qreal dpr = m_image.devicePixelRatio();
        return m_image.pixelColor(int(scene.x() * dpr), int(scene.y() * dpr));
    }

    // The box (item coordinates) of the text ink inside `item`, looking only at `area`.
    QRect inkBox(QQuickItem *item, QRect area) const
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isInk(at(item, QPointF(x + 0.5, y + 0.5))))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private Q_SLOTS:
    void init() { shelltest::registerSceneServices(); }

    void cleanup() { shelltest::closeScene(m_window, m_engine); }

    // Each kind of button, as a screen writes it with nothing but its text: the fill seen above the
    // text, and the standard size.
    void buttonsShowTheirStyle_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("plain button") << QByteArray("ZButton { objectName: \"b\"; text: \"OK\" }") << QRgb(0xFF0A6EBD)
                                      << QSizeF(64, 40);
        QTest::newRow("outlined button") << QByteArray("ZOutlinedButton { objectName: \"b\"; text: \"OK\" }")
                                         << QRgb(0xFFFFFFFF) << QSizeF(64, 40);
        // A long text makes the button wider, never shorter.
        QTest::newRow("plain button with a long text")
            << QByteArray("ZButton { objectName: \"b\"; text: \"Continue with the course\" }") << QRgb(0xFF0A6EBD)
            << QSizeF(-1, 40);
        QTest::newRow("blue button") << QByteArray("BlueButtonWidget { objectName: \"b\"; pressAction: function() {}\n"
                                                   " Text { text: \"Subscribe\" } }")
                                     << QRgb(0xFF0029FF) << QSizeF(-1, 40);
        // Disabled: onSurface (0xFF1F1B15) at 12 % over the white window.
        QTest::newRow("disabled button") << QByteArray("ZButton { objectName: \"b\"; text: \"OK\"; enabled: false }")
                                         << qRgb(0xE3, 0xE3, 0xE2) << QSizeF(64, 40);
    }

    void buttonsShowTheirStyle()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QRgb, fill);
        QFETCH(QSizeF, size);
        QVERIFY(show("Item { anchors.fill: parent; " + qml + " }"));
        QQuickItem *button = find(QStringLiteral("b"));
        QVERIFY(button);
        if (size.width() >= 0)
            QCOMPARE(button->width(), size.width());
        else
            QVERIFY2(button->width() > 64, qPrintable(QString::number(button->width())));
        QCOMPARE(button->height(), size.height());
        const QColor seen = at(button, QPointF(button->width() / 2, 5));
        // The disabled fill is a blend: allow the rounding of the blend.
        QVERIFY2(qAbs(seen.red() - qRed(fill)) <= 1 && qAbs(seen.green() - qGreen(fill)) <= 1 &&
                     qAbs(seen.blue() - qBlue(fill)) <= 1,
                 qPrintable(seen.name(QColor::HexArgb)));
    }

    void outlinedButtonHasThePrimaryBorder()
    {
        QVERIFY(show("ZOutlinedButton { objectName: \"b\"; x: 20; y: 20; text: \"OK\" }"));
        QQuickItem *button = find(QStringLiteral("b"));
        QCOMPARE(at(button, QPointF(button->width() / 2, 0.5)).rgba(), QRgb(0xFF004982));
        QCOMPARE(at(button, QPointF(button->width() / 2, button->height() / 2 - 12)).rgba(), QRgb(0xFFFFFFFF));
        // The text is in the style's foreground.
        const QRect ink = inkBox(button, QRect(0, 8, int(button->width()), int(button->height()) - 16));
        QVERIFY(!ink.isEmpty());
    }

    // The theme's input style on the shared field and on the account screens' field: the fill, the
    // black outline, 20 px before the text and none above or below it, at least 48 px high, the text
    // centred in that height.
    void fieldsShowTheInputStyle_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("shared field") << QByteArray("ZTextField");
        QTest::newRow("account field") << QByteArray("AuthTextField");
    }

    void fieldsShowTheInputStyle()
    {
        QFETCH(QByteArray, type);
        QVERIFY(show(type + " { objectName: \"f\"; x: 20; y: 20; width: 300; text: \"Hello\" }"));
        QQuickItem *field = find(QStringLiteral("fInput"));
        QVERIFY(field);
        QCOMPARE(field->property("leftPadding").toDouble(), 20.0);
        QCOMPARE(field->property("topPadding").toDouble(), 0.0);
        QCOMPARE(field->property("rightPadding").toDouble(), 0.0);
        QCOMPARE(field->property("bottomPadding").toDouble(), 0.0);
        QCOMPARE(field->height(), 48.0);

        QCOMPARE(at(field, QPointF(250, 24)).rgba(), QRgb(0xFFF9F9F9));
        QCOMPARE(at(field, QPointF(150, 0.5)).rgba(), QRgb(0xFF000000));
        QCOMPARE(at(field, QPointF(150, 47.5)).rgba(), QRgb(0xFF000000));
        QCOMPARE(at(field, QPointF(0.5, 24)).rgba(), QRgb(0xFF000000));
        // Round corners: the very corner pixel is the window behind the outline.
        QCOMPARE(at(field, QPointF(0.5, 0.5)).rgba(), QRgb(0xFFFFFFFF));

        const QRect ink = inkBox(field, QRect(3, 11, 200, 26)); // inside the outline and its corners
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() >= 20 && ink.left() <= 23, qPrintable(QString::number(ink.left())));
        const double middle = ink.top() + ink.height() / 2.0;
        QVERIFY2(qAbs(middle - 24) <= 3, qPrintable(QString::number(middle)));
        QCOMPARE(find(QStringLiteral("fError"))->isVisible(), false);
    }

    void fieldErrorShowsBelowInTheErrorColour()
    {
        QVERIFY(show("ZTextField { objectName: \"f\"; x: 20; y: 20; width: 300; errorText: \"Please enter email\" }"));
        QQuickItem *field = find(QStringLiteral("fInput"));
        QCOMPARE(at(field, QPointF(150, 0.5)).rgba(), QRgb(0xFFBA1A1A));
        QQuickItem *error = find(QStringLiteral("fError"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), QStringLiteral("Please enter email"));
        QVERIFY(error->y() >= field->height());
        // The error text lines up with the field's text.
        QCOMPARE(error->property("leftPadding").toDouble(), 20.0);
        QCOMPARE(error->property("color").value<QColor>().rgba(), QRgb(0xFFBA1A1A));
    }

    // A label rests inside the empty field and floats onto the outline, which opens around it, once
    // the field has the focus; the hint shows only then.
    void labelFloatsOntoTheOutline()
    {
        QVERIFY(show("ZTextField { objectName: \"f\"; x: 20; y: 40; width: 300; label: \"City\"; placeholderText: "
                     "\"Enter city\" }"));
        QQuickItem *field = find(QStringLiteral("fInput"));
        // At rest only the label shows: ink from the left padding to the end of "City", no further.
        const QRect resting = inkBox(field, QRect(3, 11, 200, 26));
        QVERIFY(!resting.isEmpty());
        QVERIFY2(resting.left() >= 20 && resting.right() < 60, qPrintable(QString::number(resting.right())));
        QCOMPARE(at(field, QPointF(30, 0.5)).rgba(), QRgb(0xFF000000));

        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        regrab();
        // The outline is open where the label sits, closed beyond it.
        QCOMPARE(at(field, QPointF(17, 0.5)).rgba(), QRgb(0xFFF9F9F9));
        QCOMPARE(at(field, QPointF(250, 0.5)).rgba(), QRgb(0xFF000000));
        QVERIFY(!inkBox(field, QRect(20, -8, 40, 7)).isEmpty()); // the floating label above the field
        // The hint now shows in the field, longer than the label was.
        const QRect hint = inkBox(field, QRect(3, 11, 200, 26));
        QVERIFY2(hint.right() > 60, qPrintable(QString::number(hint.right())));
    }

    void linksAreTheirText()
    {
        QVERIFY(show("Column { x: 20; y: 20\n"
                     " ZTextButton { objectName: \"plain\"; text: \"Know more\" }\n"
                     " ZTextButton { objectName: \"link\"; text: \"Register\"; color: \"#0029FF\"; underline: false }\n"
                     "}"));
        QQuickItem *plain = find(QStringLiteral("plain"));
        QCOMPARE(plain->height(), 24.0);
        QQuickItem *text = find(QStringLiteral("plainText"));
        QCOMPARE(text->property("color").value<QColor>().rgba(), QRgb(0xFFFFFFFF)); // the style's onPrimary
        QVERIFY(text->property("font").value<QFont>().underline());
        QQuickItem *link = find(QStringLiteral("linkText"));
        QVERIFY(!link->property("font").value<QFont>().underline());
        // The glyphs' strokes are drawn in the given colour.
        QQuickItem *button = find(QStringLiteral("link"));
        bool drawn = false;
        for (int y = 0; y < 24 && !drawn; ++y)
            for (int x = 0; x < int(button->width()) && !drawn; ++x)
                drawn = at(button, QPointF(x + 0.5, y + 0.5)).rgba() == QRgb(0xFF0029FF);
        QVERIFY(drawn);
    }
};

QTEST_MAIN(StyledControlsTest)
#include "tst_styled_controls.moc"

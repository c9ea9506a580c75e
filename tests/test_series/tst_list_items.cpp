// The shared list items and coupon views as their lists build them: the price tag and the card's
// details line, the colours and icons by position, the content-tree line and the coupon sentence's
// percent. Items are made from QML in a window of their own.
#include "core/util/price.util.h"
#include "features/shared/presentation/widgets/list_item_rules.h"
#include "qml_modules.h"
#include "series_test_support.h"
#include "service_fixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;
using OptText = std::optional<QString>;

namespace {

// Builds one duration from a month count and an optional price. An absent price stays apart from
// the text "0", which the details rows rely on: months(1, "0") ends as "0 | 1 Months" and
// months(3, std::nullopt) as "null | 3 Months".
classroom::VideoDuration months(int n, OptText price)
{
    return {QString::number(n), QStringLiteral("Months"), std::move(price), std::nullopt};
}

} // namespace

// Tests hand a piece of QML text to make(), which compiles it inside a fresh window, and then read
// the painted result back by objectName through textOf(), shownInWindow() or findChild(). The
// engine and the service fixture are shared by the whole run, while the window lasts for one data
// row. QML objects depend on the engine and the theme rows, so teardown runs window, engine,
// fixture.
class TestListItems : public QObject {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx; // the locator's rows (the theme's holder)
    // One engine serves every row, so the QML modules are registered once. It is declared before
    // the window because members are destroyed in reverse order and the window's objects must go
    // first.
    std::unique_ptr<QQmlEngine> engine;
    // Owns the root object of the latest make(). Item pointers taken from it dangle after the next
    // make() or cleanup().
    std::unique_ptr<QQuickWindow> window;

    // `body` inside a window of 600 x 400; the item is the window's one child, named "item".
    QQuickItem *make(const QString &body, const QVariantMap &properties = {})
    {
        // The previous window goes before the new one is built, so a lookup by name can't find an
        // item of an earlier row.
        window.reset();
        QQmlComponent component(engine.get());
        // The body is pasted straight between the braces of Window. That is why a test can end its
        // text with "property real p: 0": the line becomes a property of the window, and the
        // item's "price: p" binds to it.
        component.setData(QStringLiteral("import QtQuick\nimport Zenvaro.Shared\nWindow { width: 600; height: 400; "
                                         "visible: true\n%1\n}")
                              .arg(body)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tst_list_items/Item.qml")));
        // A syntax error or an unknown type ends here. The caller gets null, its QVERIFY fails,
        // and the log holds the QML errors.
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return nullptr;
        }
        // The keys must name properties of the window, not of the item. They are set before
        // creation completes, so the item's bindings start from the row's values instead of the
        // defaults.
        QObject *made = component.createWithInitialProperties(properties);
        window.reset(qobject_cast<QQuickWindow *>(made));
        // The cast gives null when creation failed and also when the root is no window. In the
        // second case nobody owns the object yet, so it is deleted by hand; deleting null does
        // nothing.
        if (!window) {
            qWarning() << component.errorString();
            delete made;
            return nullptr;
        }
        return window->findChild<QQuickItem *>(QStringLiteral("item"));
    }
    QString textOf(const char *name) const
    {
        auto *item = window ? window->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        return item ? item->property("text").toString() : QStringLiteral("<none: %1>").arg(QLatin1String(name));
    }
    bool shownInWindow(const char *name) const
    {
        // isVisible() is the effective visibility, false when a parent is hidden. A missing item
        // counts as not shown, so a card that is hidden and a card that is not created give the
        // same answer.
        auto *item = window ? window->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        return item && item->isVisible();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture comes before the engine, so the locator's rows are there before QML objects
        // can ask for them.
        fx = std::make_unique<zen::test::ServiceFixture>();
        engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*engine);
    }
    void cleanup() { window.reset(); }
    void cleanupTestCase()
    {
        window.reset();
        engine.reset();
        fx.reset();
    }

    // The series list reads "price" with the one price reader; the card's tag follows the number.
    void priceTag_data()
    {
        QTest::addColumn<OptText>("price");
        QTest::addColumn<QString>("tag");
        QTest::newRow("0") << OptText("0") << "FREE";
        QTest::newRow("absent") << OptText() << "FREE";
        QTest::newRow("abc") << OptText("abc") << "FREE";
        // Number parsing in Qt accepts "inf" and "nan", and infinity is greater than zero, so
        // these two rows pin that neither turns a card into PAID.
        QTest::newRow("inf") << OptText("inf") << "FREE";
        QTest::newRow("nan") << OptText("nan") << "FREE";
        // Just above zero: a price cut to a whole number before the test would become 0 and show
        // FREE.
        QTest::newRow("0.01") << OptText("0.01") << "PAID";
        QTest::newRow("499.00") << OptText("499.00") << "PAID";
    }
    void priceTag()
    {
        QFETCH(OptText, price);
        QFETCH(QString, tag);
        QVERIFY(make(QStringLiteral("TestSeriesListItemWidget { objectName: \"item\"; width: 600; height: 200; "
                                    "title: \"Pack\"; totalCount: \"12\"; price: p }\nproperty real p: 0"),
                     {{"p", price::priceOf(price)}}));
        QCOMPARE(textOf("itemPriceTagText"), tag);
        QCOMPARE(textOf("itemCountTagText"), QStringLiteral("Total Tests: 12"));
    }

    // The details card: the expiry when given, else the first three durations, else nothing.
    void details_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QVariant>("durations");
        QTest::addColumn<QString>("details"); // "" for no card
        // Five entries, more than the card has lines for, with the missing price among the first
        // three so that it shows up in the expected text.
        const QList<classroom::VideoDuration> five{months(1, "0"), months(3, std::nullopt), months(6, "499"),
                                                   months(12, "799"), months(24, "999")};
        QTest::newRow("expiry hides durations") << "2026-06-30" << list_items::durationsToQml(five) << "2026-06-30";
        // The first three entries are joined by line breaks as "price | length unit". The 12 and
        // 24 month entries must not appear.
        QTest::newRow("five durations, three lines")
            << "" << list_items::durationsToQml(five) << "0 | 1 Months\nnull | 3 Months\n499 | 6 Months";
        // An absent list and the empty list of the next row must both lead to no card at all.
        QTest::newRow("no durations") << "" << list_items::durationsToQml(std::nullopt) << "";
        QTest::newRow("empty durations") << "" << list_items::durationsToQml(QList<classroom::VideoDuration>{}) << "";
    }
    void details()
    {
        QFETCH(QString, expiry);
        QFETCH(QVariant, durations);
        QFETCH(QString, details);
        QVERIFY(make(QStringLiteral("TestSeriesListItemWidget { objectName: \"item\"; width: 600; height: 200; "
                                    "expiryText: e; durations: d }\nproperty string e\nproperty var d"),
                     {{"e", expiry}, {"d", durations}}));
        // The expected text doubles as the expected visibility: "" means the card is not shown,
        // and then there is no text worth comparing.
        QCOMPARE(shownInWindow("itemDetails"), !details.isEmpty());
        if (!details.isEmpty())
            QCOMPARE(textOf("itemDetailsText"), details);
    }

    // Course cards repeat the six colours; category tiles use the position itself.
    void positionColours_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("position");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("card 0") << "TestSeriesListItemWidget" << 0 << QRgb(0xFFC8FBFF);
        QTest::newRow("card 5") << "TestSeriesListItemWidget" << 5 << QRgb(0xFFF5FFC9);
        // 6 % 6 = 0, so the first colour comes back, and the next row, 7 % 6 = 1, gives the
        // second.
        QTest::newRow("card 6 is card 0") << "TestSeriesListItemWidget" << 6 << QRgb(0xFFC8FBFF);
        QTest::newRow("card 7 is card 1") << "ClassroomCourseListItemWidget" << 7 << QRgb(0xFFFFDDFA);
        QTest::newRow("tile 3") << "ClassroomListItemWidget" << 3 << QRgb(0xFFF5FFC9);
        QTest::newRow("tile 5") << "ClassroomListItemWidget" << 5 << QRgb(0xFFF5FFC9);
        QTest::newRow("tile 6") << "ClassroomListItemWidget" << 6 << QRgb(0xFFC8FBFF);
        // Tiles 6 and 7 share one colour, where a repeating card would already have moved on from
        // 0xFFC8FBFF to 0xFFFFDDFA.
        QTest::newRow("tile 7") << "ClassroomListItemWidget" << 7 << QRgb(0xFFC8FBFF);
    }
    void positionColours()
    {
        QFETCH(QString, item);
        QFETCH(int, position);
        QFETCH(QRgb, colour);
        QQuickItem *made = make(QStringLiteral("%1 { objectName: \"item\"; width: 600; height: 200; position: %2 }")
                                    .arg(item)
                                    .arg(position));
        QVERIFY(made);
        const bool card = item != QLatin1String("ClassroomListItemWidget");
        // The cards paint an inner item named "itemCard"; the category tile carries the colour on
        // itself.
        QObject *painted = card ? window->findChild<QQuickItem *>(QStringLiteral("itemCard")) : made;
        QVERIFY(painted);
        QCOMPARE(painted->property("color").value<QColor>().rgba(), colour);
    }

    // The free downloads hand the 1-based position: the colour of the position modulo 6 (alpha 150),
    // the icon of the position itself.
    void downloadTiles_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QString>("icon");
        QTest::newRow("1") << 1 << QRgb(0xFFEEBF6C) << "download_instruction.png";
        QTest::newRow("5") << 5 << QRgb(0xFFFFA2E5) << "exam_alert.png";
        QTest::newRow("6") << 6 << QRgb(0xFF58B3C9) << "marks.png";
        // 7 % 6 = 1 brings back the colour of position 1, but the icon does not start over: it
        // stays at marks.png, as for 6.
        QTest::newRow("7") << 7 << QRgb(0xFFEEBF6C) << "marks.png";
    }
    void downloadTiles()
    {
        QFETCH(int, position);
        QFETCH(QRgb, colour);
        QFETCH(QString, icon);
        QVERIFY(make(QStringLiteral("DownloadItemWidget { objectName: \"item\"; width: 600; title: \"Notes\"; "
                                    "position: %1 }")
                         .arg(position)));
        auto *box = window->findChild<QQuickItem *>(QStringLiteral("itemBox"));
        QVERIFY(box);
        const QColor painted = box->property("color").value<QColor>();
        QCOMPARE(painted.alpha(), 150);
        // The colour is rebuilt from its three channels, which makes it opaque. The table can then
        // hold plain 0xFF colours while the alpha of 150 is checked apart.
        QCOMPARE(QColor(painted.red(), painted.green(), painted.blue()).rgba(), colour);
        auto *image = window->findChild<QQuickItem *>(QStringLiteral("itemIcon"));
        QVERIFY(image);
        const QUrl source = image->property("source").toUrl();
        QCOMPARE(source, QUrl(QStringLiteral("qrc:/assets/icons/") + icon));
        // The right address alone would also pass for an icon that can't be loaded. Polling the
        // status proves that the image loads, even if it finishes a little later.
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready: the asset is built in
    }

    void contentTreeLine()
    {
        QVERIFY(make(QStringLiteral("ComonListItemWidget2 { objectName: \"item\"; width: 600; title: \"Algebra\"; "
                                    "label: \"Tests\"; value: 12 }")));
        QCOMPARE(textOf("itemLine"), QStringLiteral("Tests: 12"));
        QCOMPARE(textOf("itemTitle"), QStringLiteral("Algebra"));
    }

    // The coupon sentence's five runs, its percent a whole number.
    void couponPercent_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10") << "10"
                            << "10%";
        QTest::newRow("12.75") << "12.75"
                               << "13%";
        QTest::newRow("15.0") << "15.0"
                              << "15%";
        // A half goes up: 12.5 becomes 13, where rounding to the even neighbour would give 12.
        QTest::newRow("12.5") << "12.5"
                              << "13%";
        // Text that gives no finite number, empty here and "inf" below, still has to produce a
        // readable sentence, with 0%.
        QTest::newRow("empty") << ""
                               << "0%";
        QTest::newRow("inf") << "inf"
                             << "0%";
    }
    void couponPercent()
    {
        QFETCH(QString, percent);
        QFETCH(QString, shown);
        QVERIFY(make(QStringLiteral("DiscountSectionWidget { objectName: \"item\"; width: 500; code: \"SSC<b>12\"; "
                                    "percent: p }\nproperty string p"),
                     {{"p", percent}}));
        // The runs are checked straight from the rule function first, so a failure further down
        // points at the widget and not at the wording.
        QCOMPARE(list_items::discountRuns(QStringLiteral("SSC<b>12"), percent),
                 (QStringList{"Apply discount code ", "SSC<b>12", " for getting ", shown, " discount."}));
        auto *sentence = window->findChild<QQuickItem *>(QStringLiteral("discountSentence"));
        QVERIFY(sentence);
        // Accessible.name is an attached property, which QObject::property() can't reach.
        // QQmlProperty resolves it with the help of the item's own QML context.
        QCOMPARE(QQmlProperty(sentence, "Accessible.name", qmlContext(sentence)).read().toString(),
                 QStringLiteral("Apply discount code SSC<b>12 for getting %1 discount.").arg(shown));
        // The code from the service is shown as written, never read as mark-up.
        QVERIFY(sentence->property("text").toString().contains(QStringLiteral("SSC&lt;b&gt;12")));
        QCOMPARE(textOf("discountCode"), QStringLiteral("SSC<b>12"));
        QCOMPARE(textOf("discountHeading"), QStringLiteral("Special Discount For You!"));
    }
};

// A QQuickWindow needs a GUI application, which this macro creates.
QTEST_MAIN(TestListItems)
#include "tst_list_items.moc"

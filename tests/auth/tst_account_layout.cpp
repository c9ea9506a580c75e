// The account screens as drawn in the real window: the shared frame (the gradient header over the
// upper half with its picture, the card's height and margins, the logo), each screen's title,
// heading, labels and hints, the registration's "Login" link and the even spacing of "VERIFY" and
// "RESEND". Each screen is also saved as a picture under <build>/screenshots/ for a look.
#include "account_screen_driver.h"

#include "screen_driver.h"
#include "support/test_paths.h"

#include <QDir>

using namespace zen;
using zentest::AccountScreens;

namespace {

// Creates the folder when it is missing, since QImage::save() does not. mkpath() also succeeds on
// an existing folder, and a later run overwrites the pictures of the same name.
QString screenshotDir()
{
    const QString dir = zen::test::binaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance a red of
// 98 matches 110 but not 111.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// QObject has to be the first base for moc. SceneDriver adds helpers that work on items and on its
// own `window`, while `ui` finds items by name and owns the client; both must refer to the same
// window.
class TestAccountLayout : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    AccountScreens ui;

    // An item's x and y are relative to its parent. Mapping to the scene makes boxes from
    // different branches of the item tree comparable, with scrolling included.
    QRectF sceneBox(QQuickItem *item) const
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

private Q_SLOTS:
    void init()
    {
        // Returns after the window is exposed, so the tests may click and grab at once. If it
        // fails, the test function is skipped.
        QVERIFY(ui.start());
        // Each start creates a new window, so SceneDriver's pointer has to be set again every
        // time.
        window = ui.window;
    }
    void cleanup() { ui.stop(); }

    void frame_data()
    {
        QTest::addColumn<QString>("route");
        // The beginning of the objectNames on that screen: "login" gives "loginCard",
        // "loginHeader", "loginLogo" and so on.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("picture");
        // The card's height as a fraction of the page's height.
        QTest::addColumn<double>("cardShare");
        // The gap under the card in units of 10 pixels, so 4.0 means 40.
        QTest::addColumn<double>("bottomUnits");
        // Empty means that the title item exists but is hidden; the heading follows the same rule.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("hints"); // "field=hint"
        QTest::newRow("login") << "/"
                               << "login"
                               << "login_header.png" << 0.55 << 0.0 << "LOGIN"
                               << "" << QStringList{"Enter Email", "Password", "Don't have an account? "}
                               << QStringList{"loginEmailField=Enter Email", "loginPasswordField=Password"};
        // On a page 800 high this card is 480 high and ends 40 above the bottom. Its top is then
        // at 280, well above the header's end at 400.
        QTest::newRow("register") << "register"
                                  << "register"
                                  << "register_header.png" << 0.6 << 4.0 << "REGISTER"
                                  << ""
                                  << QStringList{"Full Name",
                                                 "Email",
                                                 "Mobile Number for OTP",
                                                 "Select Your Course",
                                                 "Your City",
                                                 "Create Your Password",
                                                 "Re-Type Password",
                                                 "Already have an account? "}
                                  << QStringList{"registerNameField=Enter Full Name",
                                                 "registerEmailField=Enter Email",
                                                 "registerPhoneField=Enter Mobile Number",
                                                 "registerCityField=Enter City Name",
                                                 "registerPasswordField=Password",
                                                 "registerConfirmPasswordField=Password"};
        QTest::newRow("verify-phone") << "verify-phone"
                                      << "verifyPhone"
                                      << "verify_otp_header.png" << 0.55 << 2.0 << "OTP"
                                      << "We have sent the otp successfully on your registered mobile number"
                                      << QStringList{} << QStringList{"verifyPhoneCodeField=Enter OTP"};
        QTest::newRow("forget-password")
            << "forget-password"
            << "forgetPassword"
            << "verify_email_header.png" << 0.55 << 0.0 << ""
            << "Enter your registered Email ID. We will send you the confirmation code on the same."
            << QStringList{"Enter Email ID"} << QStringList{"forgetPasswordEmailField=Enter Email"};
        QTest::newRow("verify-email") << "verify-email"
                                      << "verifyEmail"
                                      << "forget_header.png" << 0.55 << 0.0 << ""
                                      << "We have sent the otp successfully on your registered mobile number"
                                      << QStringList{"Enter Code"} << QStringList{"verifyEmailCodeField=Enter Code"};
        QTest::newRow("create-new-password")
            << "create-new-password"
            << "createNewPassword"
            << "verify_email_header.png" << 0.55 << 0.0 << "CREATE NEW PASSWORD"
            << "" << QStringList{"Create Your Password", "Re-Type Password"}
            << QStringList{"createNewPasswordField=Password", "createNewPasswordConfirmField=Password"};
    }
    void frame()
    {
        QFETCH(QString, route);
        QFETCH(QString, prefix);
        QFETCH(QString, picture);
        QFETCH(double, cardShare);
        QFETCH(double, bottomUnits);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, hints);

        // The client already opens on the login screen, so that row needs no navigation.
        if (route != QLatin1String("/"))
            router().go(route);
        QTRY_VERIFY(ui.find(prefix + QStringLiteral("Card")));
        // Positions are read once the router view has come to rest; before that the page might not
        // be in its final place.
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        QQuickItem *header = ui.find(prefix + QStringLiteral("Header"));
        QQuickItem *card = ui.find(prefix + QStringLiteral("Card"));
        // The header's parent serves as the page, and the sizes and distances below are measured
        // against it.
        QQuickItem *screen = header->parentItem();
        const qreal unit = 10; // SizeConfig.unit
        const QRectF page = sceneBox(screen);
        // Guards the proportions below: on a page without height 0 would equal half of 0 and prove
        // nothing.
        QVERIFY(page.height() > 500);

        // Header: the upper half, with its picture.
        const QRectF head = sceneBox(header);
        QCOMPARE(head.top(), page.top());
        QCOMPARE(head.height(), page.height() * 0.5);
        QCOMPARE(head.width(), page.width());
        QQuickItem *image = ui.find(prefix + QStringLiteral("HeaderImage"));
        // Compares the end of the address, so the place the pictures are served from may change.
        QVERIFY(image->property("source").toUrl().toString().endsWith(QStringLiteral("/images/") + picture));
        // Polled because a picture may finish loading later. A missing file would end in the error
        // status and never become 1.
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready

        // Card: its share of the height, 2 units from the sides, its distance from the bottom.
        const QRectF box = sceneBox(card);
        // QCOMPARE allows floating-point values a small relative difference, which absorbs the
        // rounding of factors such as 0.55.
        QCOMPARE(box.height(), page.height() * cardShare);
        QCOMPARE(box.left() - page.left(), 2 * unit);
        QCOMPARE(page.right() - box.right(), 2 * unit);
        // Where the expected gap is 0 the relative tolerance leaves no slack, so the card has to
        // end exactly at the page's bottom.
        QCOMPARE(page.bottom() - box.bottom(), bottomUnits * unit);
        QVERIFY(box.top() < head.bottom()); // it overlaps the header

        QQuickItem *logo = ui.find(prefix + QStringLiteral("Logo"));
        QCOMPARE(logo->width(), 10 * unit);
        QCOMPARE(logo->height(), 10 * unit);
        QVERIFY(logo->isVisible());
        // The item has to exist even on a screen without a title, since find() would otherwise
        // give null.
        QCOMPARE(ui.find(prefix + QStringLiteral("Title"))->isVisible(), !title.isEmpty());
        if (!title.isEmpty()) {
            QCOMPARE(ui.find(prefix + QStringLiteral("Title"))->property("text").toString(), title);
            QCOMPARE(ui.find(prefix + QStringLiteral("Title"))->property("font").value<QFont>().bold(), true);
        }
        QCOMPARE(ui.find(prefix + QStringLiteral("Heading"))->isVisible(), !heading.isEmpty());
        if (!heading.isEmpty())
            QCOMPARE(ui.find(prefix + QStringLiteral("Heading"))->property("text").toString(), heading);
        // Taken once, after the page has come to rest. The labels must match whole texts,
        // including the trailing blank of "Already have an account? ".
        const QStringList shown = ui.visibleTexts();
        for (const QString &label : labels)
            QVERIFY2(shown.contains(label), qPrintable(label));
        for (const QString &pair : hints) {
            // Everything before the first "=" is the field and everything after it the hint, so
            // "loginPasswordField=Password" checks the item "loginPasswordFieldInput" for
            // "Password".
            const QString field = pair.section(QLatin1Char('='), 0, 0);
            QQuickItem *input = ui.find(field + QStringLiteral("Input"));
            QVERIFY2(input, qPrintable(field));
            QCOMPARE(input->property("placeholderText").toString(), pair.section(QLatin1Char('='), 1));
        }
        QVERIFY(!ui.find(prefix + QStringLiteral("Loading"))->isVisible());

        // Drawn: the gradient's ends, left of the card.
        QTest::qWait(100);
        const QImage shot = ui.window->grabWindow();
        // Saved before the colours are compared, so a failed comparison leaves a picture to look
        // at.
        shot.save(screenshotDir() + QStringLiteral("/account_") + prefix + QStringLiteral(".png"));
        // The picture is in device pixels and the boxes in logical ones. With a ratio of 2, x = 3
        // is read at pixel 6.
        const qreal dpr = shot.devicePixelRatio();
        // Three pixels from the left lies within the 20 pixel margin beside the card, so the
        // header shows there over its full height.
        const QColor top = shot.pixelColor(int((page.left() + 3) * dpr), int((head.top() + 2) * dpr));
        const QColor bottom = shot.pixelColor(int((page.left() + 3) * dpr), int((head.bottom() - 2) * dpr));
        // Both samples lie 2 pixels inside the header, where the gradient has already moved
        // slightly from its end colour; the tolerance covers that.
        QVERIFY2(near(top, QColor(0x62, 0xCF, 0xF4)), qPrintable(top.name()));
        QVERIFY2(near(bottom, QColor(0x24, 0x86, 0xD8)), qPrintable(bottom.name()));
    }

    // The card at the window's sizes, by keyboard: a click into the first field, then Tab through
    // the card; every field and button takes the keyboard in sight (the card scrolls to it), the
    // main button among them. The card keeps its share of the height, and its scroll bar lies
    // beside the fields and buttons, not over them. (The cards of "forget-password" and
    // "verify-email" hold all they have even at the window's least size.)
    void cardFollowsTheKeyboard_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("cardShare");
        QTest::addColumn<QStringList>("stops"); // every one of them takes the keyboard, in this order
        // The window's default size, a small screen's, and the least the window takes.
        const QSize wide(1280, 800), small(1024, 700), least(800, 600);
        const QStringList login{"loginEmailFieldInput", "loginPasswordFieldInput", "loginButton"};
        // The course selection is on this screen too but is not among the stops listed here.
        const QStringList registration{
            "registerNameFieldInput", "registerEmailFieldInput",    "registerPhoneFieldInput",
            "registerCityFieldInput", "registerPasswordFieldInput", "registerConfirmPasswordFieldInput",
            "registerButton"};
        // At this size the card is 0.55 × 800 = 440 high; at 800x600 it is 330, so the same three
        // stops need more scrolling.
        QTest::newRow("login, 1280x800") << "/"
                                         << "login" << wide << 0.55 << login;
        QTest::newRow("login, 1024x700") << "/"
                                         << "login" << small << 0.55 << login;
        QTest::newRow("login, 800x600") << "/"
                                        << "login" << least << 0.55 << login;
        QTest::newRow("register, 1280x800") << "register"
                                            << "register" << wide << 0.6 << registration;
        QTest::newRow("register, 1024x700") << "register"
                                            << "register" << small << 0.6 << registration;
        QTest::newRow("verify-phone, 800x600")
            << "verify-phone"
            << "verifyPhone" << least << 0.55 << QStringList{"verifyPhoneCodeFieldInput", "verifyPhoneSubmit"};
        QTest::newRow("create-new-password, 800x600")
            << "create-new-password"
            << "createNewPassword" << least << 0.55
            << QStringList{"createNewPasswordFieldInput", "createNewPasswordConfirmFieldInput",
                           "createNewPasswordSubmit"};
    }
    void cardFollowsTheKeyboard()
    {
        QFETCH(QString, route);
        QFETCH(QString, prefix);
        QFETCH(QSize, size);
        QFETCH(double, cardShare);
        QFETCH(QStringList, stops);
        // Asks for activation first; the wait on the next line would otherwise depend on the
        // window system activating it unasked.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window)); // keys reach only the active window
        window->resize(size);
        // The window system may apply the new size later, and the card's height is computed from
        // it below.
        QTRY_COMPARE(window->size(), size);
        if (route != QLatin1String("/"))
            router().go(route, {{QStringLiteral("email"), QStringLiteral("asha.verma@example.com")}});
        QTRY_VERIFY(ui.find(prefix + QStringLiteral("Card")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        // Layouts place their items in the polish step, so positions read earlier could be out of
        // date.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QQuickItem *card = ui.find(prefix + QStringLiteral("Card"));
        QQuickItem *scroll = ui.find(prefix + QStringLiteral("Scroll"));
        // Measured against the window's height, so this holds once the page has followed the
        // resize.
        QTRY_COMPARE(sceneBox(card).height(), size.height() * cardShare);
        // The card's new height can cause another layout of its content, hence the second wait.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        // The content runs past the card at these sizes.
        QVERIFY(scroll->property("contentHeight").toReal() > scroll->height());

        // Named with its class because this helper takes an item, whereas the click() of `ui`
        // takes an objectName.
        SceneDriver::click(ui.find(stops.first()));
        QTRY_COMPARE(focusedName(), stops.first());
        // Comparing the whole list catches a stop that was skipped as well as one reached out of
        // order.
        QCOMPARE(tabThrough(stops, card), stops);
        if (prefix == QLatin1String("login") && size == QSize(1280, 800))
            snapshot(QStringLiteral("login-1280x800-LOGIN-focused"));

        // The scroll bar beside the fields and buttons.
        QList<QQuickItem *> bars;
        // Looks the bar up by class name, which also matches types derived from it and needs no
        // private header.
        zen::test::collect(
            card, [](QQuickItem *i) { return i->inherits("QQuickScrollBar"); }, bars);
        // A second bar would mean that the content has also become too wide for the card.
        QCOMPARE(bars.size(), 1);
        QVERIFY(bars.first()->isVisible());
        const QRectF bar = sceneBox(bars.first());
        // An empty rectangle intersects nothing, so without this the loop below would pass for a
        // bar of no width.
        QVERIFY(bar.width() > 0);
        for (const QString &name : stops) {
            QQuickItem *stop = ui.find(name);
            // Boxes that merely touch do not intersect, so a field may end exactly where the bar
            // begins.
            QVERIFY2(!sceneBox(stop).intersects(bar), qPrintable(name));
        }
        QVERIFY(sceneBox(card).contains(bar));
    }

    void registrationLoginLink()
    {
        router().go(QStringLiteral("register"));
        QTRY_VERIFY(ui.find(QStringLiteral("registerLogin")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        QQuickItem *link = ui.find(QStringLiteral("registerLogin"));
        QCOMPARE(link->property("text").toString(), QStringLiteral("Login"));
        QCOMPARE(link->property("color").value<QColor>(), QColor(0x00, 0x29, 0xFF));
        QCOMPARE(link->property("underline").toBool(), false);
        // The line reads "Already have an account? Login": the link follows the text on its row.
        QQuickItem *row = link->parentItem();
        // The text has to be the first child of the row; the x positions below then show that it
        // is also drawn to the left of the link.
        QCOMPARE(row->childItems().first()->property("text").toString(), QStringLiteral("Already have an account? "));
        QVERIFY(row->childItems().first()->x() < link->x());
        // Pressing it pops back to the login screen.
        QVERIFY(ui.click(QStringLiteral("registerLogin")));
        QTRY_COMPARE(router().location(), QStringLiteral("/"));
        // The location would also be "/" with a second login page on top of the stack. A single
        // page proves that the registration was removed.
        QCOMPARE(router().pages().size(), qsizetype(1));
    }

    void verifyAndResendEvenlySpaced()
    {
        router().go(QStringLiteral("verify-email"), {{QStringLiteral("email"), QStringLiteral("a@b.co")}});
        QTRY_VERIFY(ui.find(QStringLiteral("verifyEmailResend")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        QQuickItem *verify = ui.find(QStringLiteral("verifyEmailVerify"));
        QQuickItem *resend = ui.find(QStringLiteral("verifyEmailResend"));
        QCOMPARE(verify->property("text").toString(), QStringLiteral("VERIFY"));
        QCOMPARE(resend->property("text").toString(), QStringLiteral("RESEND"));
        const QRectF row = sceneBox(verify->parentItem());
        const QRectF a = sceneBox(verify);
        const QRectF b = sceneBox(resend);
        // The three gaps must be equal: in a row 400 wide with buttons of 100 and 120, the 180
        // left over make three gaps of 60.
        const qreal before = a.left() - row.left();
        const qreal between = b.left() - a.right();
        const qreal after = row.right() - b.right();
        // Three gaps of 0 would be equal too, so a minimum is required first.
        QVERIFY(before > 10);
        // Allows one pixel of rounding between neighbouring gaps, and prints all three when they
        // differ by more.
        QVERIFY2(qAbs(before - between) <= 1 && qAbs(between - after) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(before).arg(between).arg(after)));
        QCOMPARE(a.center().y(), b.center().y());
    }
};

// Creates a GUI application, which the real window needs. The moc file follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccountLayout)
#include "tst_account_layout.moc"

// The holders of the purchase roads over the in-process stand-in, with a scripted payment gateway:
// the module list's tabs and failures, the cart step, the address checks, the thirteen token fields
// of both purchase screens, the discount of the course purchase, what each gateway answer leads to,
// and the failed report that the next press re-sends.
#include "core/app_settings/app_settings.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_bloc.h"
#include "features/modules/presentation/bloc/checkout/checkout_bloc.h"
#include "features/modules/presentation/bloc/checkout_address/checkout_address_bloc.h"
#include "features/modules/presentation/bloc/modules/modules_bloc.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_bloc.h"
#include "features/modules/presentation/rules/modules_qml.h"
#include "payment_state.h"
#include "service_fixture.h"
#include "support/fake_payment_gateway.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;
using zentest::FakePaymentGateway;

namespace {

// Written into the settings by init() and expected back as the fourth token field, so the two uses
// must stay the same string.
const QString Mid = u"ZENDEV11223344556677"_s;
// The cached user that init() stores. Its id 1001 is the user_id expected in the requests, its
// e-mail goes into the token request, and the other fields feed the address prefill. It holds no
// state, so the Maharashtra in the checkout row can come from nowhere but the call's own argument.
const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma","phone":"9876543210",)"
                     uR"("address":"12 MG Road","city":"Pune"})"_s;
// Both purchase holders show this one text whatever goes wrong at the gateway. Failures of the
// later report carry the server's text instead, which is how the tests tell the two stages apart.
const QString Failed = u"Payment Failed!, Please try again."_s;

// Keeps the order of the form and any repeated key, so comparing the result with a list checks the
// order and the number of fields as well as their names.
QStringList keysOf(const devserver::DevServer::RecordedRequest &r)
{
    QStringList out;
    for (const auto &[key, value] : r.form)
        out << key;
    return out;
}

// Runs the event loop until the holder is in the wanted state, or gives up after 10 seconds and
// returns false; the caller has to check the result. It returns at once if the state already
// matches, so waiting for the same kind twice proves something only if the holder has left that
// kind in between.
template <typename B>
bool waitFor(B &bloc, typename B::Kind kind)
{
    return QTest::qWaitFor([&] { return bloc.stateKind() == kind; }, 10000);
}

} // namespace

// Each test takes its holder from the service locator sl, drives it like a screen would, and then
// compares three sides: the holder's state and fields, the requests the server recorded, and the
// transactions the gateway received. Fixture and gateway are rebuilt for every data row, so
// request counts and scripts start empty. Steps must be put into the gateway's script before the
// token request that leads to them.
class TestPurchaseHolders : public QObject {
    Q_OBJECT

    std::shared_ptr<FakePaymentGateway> gateway;
    // Owns the server and the preferences the tests reach into. It gets a share of the gateway, so
    // the test and the holders work on the same script and the same transaction list.
    std::unique_ptr<ServiceFixture> fx;

    QString base() const
    {
        QString b = fx->server->baseUrl().toString();
        return b.endsWith(u'/') ? b.chopped(1) : b;
    }
    // Adds the comparison's bool as 0 or 1. The count runs from the start of the current test row,
    // so it includes the requests made by helpers; cartOrder() adds an addtocart request and
    // leaves the counts of the payment endpoints alone.
    int requests(const QString &endpoint) const
    {
        int n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint;
        return n;
    }
    // An order in the stand-in's cart for the seeded student.
    QString cartOrder()
    {
        // Takes the real cart step instead of inventing an id, so the order exists on the server
        // when the payment refers to it.
        auto bloc = sl.get<modules::SubModuleBloc>();
        bloc->addToCart(u"8"_s, u"711"_s, u""_s, u"300"_s, u"250"_s);
        // QVERIFY cannot be used in a function that returns a value, so a failure is handed back
        // as an empty string.
        if (!waitFor(*bloc, modules::SubModuleBloc::Kind::AddedToCart))
            return {};
        return bloc->fields().value(u"orderId"_s).toString();
    }
    // The step of "Pay" in the stand-in's checkout: the callback records the success.
    FakePaymentGateway::Step pay(const QString &txnId)
    {
        // The step runs later, when a holder starts the payment, so it captures the id by value
        // and the server as a plain pointer. That pointer is good only while fx lives: the step
        // must not run after cleanup().
        devserver::DevServer *server = fx->server.get();
        return FakePaymentGateway::answer(
            {{u"TXNID"_s, txnId}, {u"STATUS"_s, u"TXN_SUCCESS"_s}, {u"RESPMSG"_s, u"Txn Success"_s}},
            [server, txnId](const FakePaymentGateway::Transaction &t) {
                // The order and the amount come from the transaction the holder handed to the
                // gateway, not from the test, so a holder that passes on a wrong order leaves no
                // success under the right one.
                devserver::paymentRecordSuccess(*server, t.orderId, txnId, t.amount);
            });
    }

private Q_SLOTS:
    // Qt Test calls this before every data row, not once per test function, so no row sees the
    // requests, overrides or script of the row before it.
    void init()
    {
        // Must exist before the fixture, whose constructor takes it.
        gateway = std::make_shared<FakePaymentGateway>();
        fx = std::make_unique<ServiceFixture>(5000, u"machine-0001"_s, gateway);
        fx->prefs->setString(u"CACHED_USER"_s, Asha);
        fx->prefs->setString(u"DEVICE_ID"_s, u"machine-0001"_s);
        // Set after the fixture is built, since base() reads the address of its server, and before
        // any test asks for a holder.
        AppSettings::current().paymentMerchantId = Mid;
        AppSettings::current().paymentCallbackUrl = base() + u"/payment/paymentsuccess"_s;
    }
    void cleanup()
    {
        // The fixture goes first and the test's share of the gateway after it; init() then builds
        // a new pair for the next row.
        fx.reset();
        gateway.reset();
    }

    // ---- module list ------------------------------------------------------------------------

    void theTabsSendTheirGrouping()
    {
        // Nothing has been loaded yet, so this checks the tab the holder starts with.
        auto bloc = sl.get<modules::ModulesBloc>();
        QCOMPARE(bloc->type(), u"combo"_s);
        bloc->loadData(u"8"_s);
        QVERIFY(waitFor(*bloc, modules::ModulesBloc::Kind::Loaded));
        // Comparing whole lists of pairs fixes the order of the fields too, and fails if a field
        // is added.
        QCOMPARE(fx->lastRequest(u"get_studymaterial"_s).form,
                 (QList<QPair<QString, QString>>{
                     {u"catid"_s, u"8"_s}, {u"type"_s, u"combo"_s}, {u"product_type"_s, u"support_notes"_s}}));
        // The type comes first here and the category second. The new type can be read straight
        // after the call, before the server has answered.
        bloc->changeType(u"indivisual"_s, u"8"_s);
        QCOMPARE(bloc->type(), u"indivisual"_s);
        // If the holder were still in Loaded from the first load, this would return at once and
        // the next check would still see the combo request.
        QVERIFY(waitFor(*bloc, modules::ModulesBloc::Kind::Loaded));
        QCOMPARE(fx->lastRequest(u"get_studymaterial"_s).value(u"type"_s), u"indivisual"_s);
        QCOMPARE(fx->lastRequest(u"get_studymaterial"_s).value(u"catid"_s), u"8"_s);
        QStringList ids;
        for (const QVariant &row : bloc->modules())
            ids << row.toMap().value(u"id"_s).toString();
        // Compared as a list, so the rows have to arrive in the server's order.
        QCOMPARE(ids, (QStringList{u"711"_s, u"712"_s, u"713"_s}));
    }

    void theLatestTabWins()
    {
        auto bloc = sl.get<modules::ModulesBloc>();
        // Holds the first reply back for 1500 ms and gives it a row, 999, that the normal answer
        // does not have, so a late overwrite can be recognised.
        fx->server->setOverride(u"get_studymaterial"_s, {200, R"({"Success":true,"data":[{"id":"999"}]})"_ba, 1500});
        bloc->loadData(u"8"_s);
        // The first request has to reach the server before the override is cleared. Otherwise it
        // could get the quick normal answer, and there would be no late reply to ignore.
        QVERIFY(QTest::qWaitFor([&] { return requests(u"get_studymaterial"_s) == 1; }, 5000));
        fx->server->clearOverrides();
        bloc->changeType(u"indivisual"_s, u"8"_s);
        QVERIFY(waitFor(*bloc, modules::ModulesBloc::Kind::Loaded));
        QTest::qWait(2000); // the replaced load answers meanwhile
        // The wait of 2000 ms is longer than the 1500 ms delay, so the old reply is due by now.
        // Had the holder taken it, there would be one row with id 999 instead of three starting
        // with 711.
        QCOMPARE(bloc->modules().size(), 3);
        QCOMPARE(bloc->modules().first().toMap().value(u"id"_s).toString(), u"711"_s);
    }

    // Covers a server error status, a refusal whose own message is shown, and two replies with
    // status 200 whose content cannot be used. In the last row the price is the number 250 where a
    // string is expected, and that fails the whole list instead of dropping the one entry.
    void listFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("500") << 500 << "{}"_ba << u"Server Failure"_s;
        QTest::newRow("refused") << 200 << R"({"Success":false,"Message":"No modules"})"_ba << u"No modules"_s;
        QTest::newRow("HTML") << 200 << "<html>502</html>"_ba << u"Unexpected error"_s;
        QTest::newRow("a number for a price")
            << 200 << R"({"Success":true,"data":[{"price":250}]})"_ba << u"Unexpected error"_s;
    }
    void listFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        auto bloc = sl.get<modules::ModulesBloc>();
        // A good load comes first, so there are three rows on hand that the failing load could
        // wrongly clear.
        bloc->loadData(u"8"_s);
        QVERIFY(waitFor(*bloc, modules::ModulesBloc::Kind::Loaded));
        fx->server->setOverride(u"get_studymaterial"_s, {status, body, 0});
        // Created after the good load, so the log check below sees only lines written from the
        // failing load on.
        zentest::LogCapture log;
        bloc->changeType(u"indivisual"_s, u"8"_s);
        QVERIFY(waitFor(*bloc, modules::ModulesBloc::Kind::Error));
        QCOMPARE(bloc->fields().value(u"message"_s).toString(), message);
        QVERIFY(!log.startingWith(QString(), QtCriticalMsg).isEmpty()); // the reason is in the error log
        QCOMPARE(bloc->modules().size(), 3);                            // the last list stays
        // The tab stays where the student put it although its load failed: the type is the new one
        // while the rows are still those of the earlier tab.
        QCOMPARE(bloc->type(), u"indivisual"_s);
    }

    void priceTags_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("tag");
        // Everything that is not a number above zero is free: zero in either spelling, an empty
        // text, letters and a negative amount.
        for (const char *free : {"0", "0.00", "", "abc", "-5"})
            QTest::addRow("%s", free) << QString::fromLatin1(free) << u"FREE"_s;
        // Blanks around the number do not matter: " 199.50 " counts as 199.50 and is paid.
        for (const char *paid : {"1", " 199.50 ", "99.9"})
            QTest::addRow("%s", paid) << QString::fromLatin1(paid) << u"PAID"_s;
    }
    void priceTags()
    {
        QFETCH(QString, price);
        QFETCH(QString, tag);
        QCOMPARE(modules::ModulesRules::priceTag(price), tag);
    }

    // ---- cart ---------------------------------------------------------------------------------

    void theCartRequest()
    {
        auto bloc = sl.get<modules::SubModuleBloc>();
        bloc->addToCart(u"8"_s, u"711"_s, u""_s, u"300"_s, u"250"_s);
        QVERIFY(waitFor(*bloc, modules::SubModuleBloc::Kind::AddedToCart));
        const auto r = fx->lastRequest(u"addtocart"_s);
        // Fields without a value are still sent, as empty strings. Of the two amounts passed in,
        // 300 travels as the price, while 250 appears in no field.
        QCOMPARE(r.form, (QList<QPair<QString, QString>>{{u"video_series_id"_s, u""_s},
                                                         {u"series_id"_s, u""_s},
                                                         {u"study_material_id"_s, u"711"_s},
                                                         {u"support_notes_id"_s, u""_s},
                                                         {u"user_id"_s, u"1001"_s},
                                                         {u"cat_id"_s, u"8"_s},
                                                         {u"duration_type"_s, u""_s},
                                                         {u"duration"_s, u""_s},
                                                         {u"price"_s, u"300"_s},
                                                         {u"discount"_s, u""_s},
                                                         {u"product_type"_s, u"study_material"_s}}));
        // toLongLong() gives 0 for a missing or non-numeric text, so this one check covers both as
        // well as a real zero.
        QVERIFY(bloc->fields().value(u"orderId"_s).toString().toLongLong() > 0);
    }

    void cartAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // the order id, or the error's text
        QTest::addColumn<QString>("logged");  // the start of an error line that tells the reason
        // The fraction is cut off, not rounded: 1027.9 becomes order 1027, where rounding would
        // name 1028, another order. No error may be logged for it.
        QTest::newRow("a fraction") << R"({"Success":true,"Message":"Added","data":{"ORDER_ID":1027.9}})"_ba
                                    << u"order 1027"_s << QString();
        // A reply that claims success but names no order is still an error, because the payment
        // step could not refer to anything. An ORDER_ID of 0 is treated the same way in the next
        // row.
        QTest::newRow("no data") << R"({"Success":true,"Message":"Added"})"_ba << u"error Server Failure"_s
                                 << u"SubModuleBloc: the cart's answer names no order"_s;
        QTest::newRow("order 0") << R"({"Success":true,"data":{"ORDER_ID":0}})"_ba << u"error Server Failure"_s
                                 << u"SubModuleBloc: the cart's answer names no order"_s;
        QTest::newRow("refused") << R"({"Success":false,"Message":"Out of stock"})"_ba << u"error Out of stock"_s
                                 << u"ServerException: Out of stock"_s;
        // The data layer makes an unreadable reply a ServerFailure from an error: no internal text
        // on screen, the parser's in the log.
        QTest::newRow("HTML") << "<html>502</html>"_ba << u"error Unexpected error"_s
                              << u"Undecodable reply: The reply is not valid JSON"_s;
    }
    void cartAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(QString, logged);
        fx->server->setOverride(u"addtocart"_s, {200, body, 0});
        auto bloc = sl.get<modules::SubModuleBloc>();
        zentest::LogCapture log;
        bloc->addToCart(u"8"_s, u"711"_s, u""_s, u"300"_s, u"250"_s);
        // Waits for the end of loading instead of one kind, since a row may end either way. This
        // relies on addToCart() entering Loading before it returns; otherwise the wait would be
        // over at once with the starting state.
        QVERIFY(QTest::qWaitFor([&] { return bloc->stateKind() != modules::SubModuleBloc::Kind::Loading; }, 5000));
        // Folds state and text into one string to match the outcome column. Any state other than
        // AddedToCart reads as an error, so an unexpected one gives "error " with a wrong or empty
        // text and fails the comparison.
        const QString got = bloc->stateKind() == modules::SubModuleBloc::Kind::AddedToCart
                                ? u"order "_s + bloc->fields().value(u"orderId"_s).toString()
                                : u"error "_s + bloc->fields().value(u"message"_s).toString();
        QCOMPARE(got, outcome);
        // An empty column demands that no critical line was written at all; a filled one demands
        // at least one line with that start. The whole log is printed if the check fails.
        if (logged.isEmpty())
            QVERIFY2(log.startingWith(QString(), QtCriticalMsg).isEmpty(), qPrintable(log.joined()));
        else
            QVERIFY2(!log.startingWith(logged, QtCriticalMsg).isEmpty(), qPrintable(log.joined()));
    }

    void cachedUser_data()
    {
        QTest::addColumn<QString>("cached");
        // A null string stands for no entry at all; the test tells it from an empty text with
        // isNull().
        QTest::newRow("nobody") << QString();
        QTest::newRow("a damaged entry") << u"{not json"_s;
    }
    // With no readable user, the holders must neither crash nor block: the requests go out with
    // user_id 0 and an empty e-mail, and the address form starts with an empty name.
    void cachedUser()
    {
        QFETCH(QString, cached);
        // init() has stored a valid user, which has to go before the holders are asked for.
        fx->prefs->remove(u"CACHED_USER"_s);
        if (!cached.isNull())
            fx->prefs->setString(u"CACHED_USER"_s, cached);
        auto cart = sl.get<modules::SubModuleBloc>();
        cart->addToCart(u"8"_s, u"711"_s, u""_s, u"300"_s, u"250"_s);
        QVERIFY(waitFor(*cart, modules::SubModuleBloc::Kind::Error)); // the stand-in wants a student
        QCOMPARE(fx->lastRequest(u"addtocart"_s).value(u"user_id"_s), u"0"_s);
        auto address = sl.get<modules::CheckoutAddressBloc>();
        QCOMPARE(address->prefill().value(u"name"_s).toString(), QString());
        // Scripted so that the payment cannot succeed if the gateway is reached. The order id
        // below is a plain value, as the cart has just refused to make an order without a student;
        // what counts is the form of the token request.
        gateway->script << FakePaymentGateway::error(u"cancelled"_s, u"closed"_s);
        auto checkout = sl.get<modules::CheckoutBloc>();
        checkout->generatePaymentToken(u"1027"_s, u"300.0"_s, u""_s, u""_s, u""_s);
        QVERIFY(waitFor(*checkout, modules::CheckoutBloc::Kind::Error));
        QCOMPARE(fx->lastRequest(u"getPaymentToken"_s).value(u"user_id"_s), u"0"_s);
        QCOMPARE(fx->lastRequest(u"getPaymentToken"_s).value(u"email"_s), u""_s);
    }

    // ---- address --------------------------------------------------------------------------------

    void addressChecks_data()
    {
        QTest::addColumn<QStringList>("form"); // name, mobile, e-mail, pincode, state, city, address
        QTest::addColumn<QString>("error");    // "" for success
        const QStringList valid{u"Asha"_s,        u"9876543210"_s, u"asha@example.com"_s, u"411001"_s,
                                u"Maharashtra"_s, u"Pune"_s,       u"12 MG Road"_s};
        // Changes one field in a copy of the valid form, so the error of that row can come from
        // that field alone. The index follows the column's order: 1 is the mobile, 3 the pincode.
        auto with = [&](int i, const QString &v) {
            QStringList f = valid;
            f[i] = v;
            return f;
        };
        QTest::newRow("valid") << valid << u""_s;
        // With all seven fields empty the name is reported first. The following rows fill in one
        // more field at a time and so fix the order of the checks: name, e-mail, mobile, then
        // city, ahead of the equally empty state and pincode.
        QTest::newRow("nothing") << QStringList(7, QString()) << u"Name required"_s;
        QTest::newRow("only a name") << QStringList{u"Asha"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}
                                     << u"Email required"_s;
        QTest::newRow("no mobile") << QStringList{u"Asha"_s, u""_s, u"a@b.co"_s, u""_s, u""_s, u""_s, u""_s}
                                   << u"Mobile number required"_s;
        QTest::newRow("city before state and pincode")
            << QStringList{u"Asha"_s, u"9876543210"_s, u"a@b.co"_s, u""_s, u""_s, u""_s, u""_s}
            << u"City/District required"_s;
        QTest::newRow("a mobile starting with 5") << with(1, u"5876543210"_s) << u"Invalid mobile number"_s;
        // Nine digits and a blank make ten characters, so a check of the length alone would let it
        // pass.
        QTest::newRow("a mobile with a blank") << with(1, u"987654321 "_s) << u"Invalid mobile number"_s;
        QTest::newRow("a pincode starting with 0") << with(3, u"011001"_s) << u"Invalid pincode"_s;
        QTest::newRow("a short pincode") << with(3, u"41100"_s) << u"Invalid pincode"_s;
        QTest::newRow("an e-mail without a dot part") << with(2, u"asha@example"_s) << u"Invalid email"_s;
        QTest::newRow("an e-mail starting with a dot") << with(2, u".asha@example.com"_s) << u"Invalid email"_s;
        // The trailing blank is not trimmed away but makes the address invalid.
        QTest::newRow("an e-mail with a blank") << with(2, u"asha@example.com "_s) << u"Invalid email"_s;
        // The name is not trimmed either, so a single blank counts as filled in and the form
        // passes.
        QTest::newRow("a name of one blank") << with(0, u" "_s) << u""_s;
        QTest::newRow("no state") << with(4, u""_s) << u"State required"_s;
        QTest::newRow("no address") << with(6, u""_s) << u"Address required"_s;
    }
    void addressChecks()
    {
        QFETCH(QStringList, form);
        QFETCH(QString, error);
        auto bloc = sl.get<modules::CheckoutAddressBloc>();
        // Connected before the first call, so the first state cannot be missed. The spy counts
        // emissions, which the current state alone would not show.
        QSignalSpy emitted(bloc.get(), &BlocBase::stateEmitted);
        bloc->validateForm(form[0], form[1], form[2], form[3], form[4], form[5], form[6]);
        QTRY_COMPARE(emitted.size(), 1);
        if (error.isEmpty()) {
            QCOMPARE(bloc->stateKind(), modules::CheckoutAddressBloc::Kind::ValidationSuccess);
        } else {
            QCOMPARE(bloc->stateKind(), modules::CheckoutAddressBloc::Kind::ValidationError);
            QCOMPARE(bloc->fields().value(u"message"_s).toString(), error);
            // The same first error again is not a new state; the reset makes the next press count.
            bloc->validateForm(form[0], form[1], form[2], form[3], form[4], form[5], form[6]);
            // Gives a wrongly repeated state time to arrive; without the wait the count would be 1
            // whether or not one was on its way.
            QTest::qWait(50);
            QCOMPARE(emitted.size(), 1);
        }
        // Runs for the valid rows too: the holder has to return to its starting state from success
        // as well as from an error.
        bloc->reset();
        QTRY_COMPARE(bloc->stateKind(), modules::CheckoutAddressBloc::Kind::CheckoutAddressInitial);
    }

    void addressPrefillAndJoin()
    {
        auto bloc = sl.get<modules::CheckoutAddressBloc>();
        const QVariantMap p = bloc->prefill();
        QCOMPARE(p.value(u"name"_s).toString(), u"Asha Verma"_s);
        QCOMPARE(p.value(u"phone"_s).toString(), u"9876543210"_s);
        QCOMPARE(p.value(u"city"_s).toString(), u"Pune"_s);
        QCOMPARE(p.value(u"address"_s).toString(), u"12 MG Road"_s);
        // The locality is checked by a function of its own, as validateForm() takes no such field.
        QCOMPARE(modules::CheckoutAddressBloc::validateLocality(u""_s), u"Locality/Town required"_s);
        // An empty part keeps its separators, which gives "e, , addr". Skipping empty parts would
        // change the address that goes into the token request.
        QCOMPARE(modules::CheckoutAddressBloc::joinAddress({u"A"_s, u"9"_s, u"e"_s, u""_s, u"addr"_s}),
                 u"A, 9, e, , addr"_s);
    }

    // ---- token fields ---------------------------------------------------------------------------

    void thirteenTokenFields_data()
    {
        // Qt Test calls this function before init(), when there is no server yet. The callback
        // address and the order id are therefore written as {cb} and {order} and filled in by the
        // test.
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("values");
        // The checkout fills city, state and address and leaves the duration, platform and device
        // fields empty, even though a device id is stored in the preferences.
        QTest::newRow("checkout") << u"checkout"_s
                                  << QStringList{
                                         u"1001"_s,      u"300.0"_s, u"{cb}"_s, Mid,       u"asha.verma@example.com"_s,
                                         u"{order}"_s,   u""_s,      u""_s,     u"Pune"_s, u"Maharashtra"_s,
                                         u"a, b, , c"_s, u""_s,      u""_s};
        // The course purchase is the other way round: it sends duration, platform and device id
        // and leaves the three address fields empty.
        QTest::newRow("buy-course")
            << u"buy-course"_s
            << QStringList{u"1001"_s,    u"450.0"_s,   u"{cb}"_s,        Mid,   u"asha.verma@example.com"_s,
                           u"{order}"_s, u"6"_s,       u"Months"_s,      u""_s, u""_s,
                           u""_s,        u"windows"_s, u"machine-0001"_s};
    }
    void thirteenTokenFields()
    {
        QFETCH(QString, sender);
        QFETCH(QStringList, values);
        const QString order = cartOrder();
        QVERIFY(!order.isEmpty());
        // Lets the token request go out and then ends the payment at once, since this test is
        // about the request alone.
        gateway->script << FakePaymentGateway::error(u"cancelled"_s, u"closed"_s);
        // The two holders have different types, so their common base keeps whichever was used
        // alive beyond its branch, until the checks are done.
        std::shared_ptr<BlocBase> keep;
        if (sender == "checkout"_L1) {
            auto bloc = sl.get<modules::CheckoutBloc>();
            bloc->generatePaymentToken(order, u"300.0"_s, u"Pune"_s, u"Maharashtra"_s, u"a, b, , c"_s);
            QVERIFY(waitFor(*bloc, modules::CheckoutBloc::Kind::Error));
            QCOMPARE(bloc->fields().value(u"message"_s).toString(), Failed);
            keep = bloc;
        } else {
            auto bloc = sl.get<classroom::BuyCourseBloc>();
            bloc->generatePaymentToken(order, u"450.0"_s, u"6"_s, u"Months"_s);
            QVERIFY(waitFor(*bloc, classroom::BuyCourseBloc::Kind::Error));
            keep = bloc;
        }
        const auto r = fx->lastRequest(u"getPaymentToken"_s);
        // The names and their order are the same for both holders; a field that does not apply is
        // sent empty, not left out.
        QCOMPARE(keysOf(r), (QStringList{u"user_id"_s, u"price"_s, u"callback_url"_s, u"mid"_s, u"email"_s,
                                         u"order_id"_s, u"duration"_s, u"duration_type"_s, u"city"_s, u"state"_s,
                                         u"address"_s, u"platform"_s, u"device_id"_s}));
        for (QString &v : values)
            v.replace(u"{cb}"_s, base() + u"/payment/paymentsuccess"_s).replace(u"{order}"_s, order);
        QStringList sent;
        for (const auto &[key, value] : r.form)
            sent << value;
        QCOMPARE(sent, values);
        // A payment that was cancelled at the gateway must not be reported to the server.
        QCOMPARE(requests(u"buynow_response"_s), 0);
    }

    // ---- course purchase ------------------------------------------------------------------------

    void discounts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount"); // "" when refused
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("error");
        // Amounts are texts with at least one decimal: 500 less 50 gives "450.0". For the next row
        // a tenth of 99.9 is 9.99, which leaves "89.91".
        QTest::newRow("SAVE50") << u"SAVE50"_s << u"500"_s << u"50.0"_s << u"450.0"_s << u""_s;
        QTest::newRow("TENPC") << u"TENPC"_s << u"99.9"_s << u"9.99"_s << u"89.91"_s << u""_s;
        // A discount above the price stays 50.0 as shown, but the final price stops at 0.0 instead
        // of going down to -20.
        QTest::newRow("SAVE50 above the price") << u"SAVE50"_s << u"30"_s << u"50.0"_s << u"0.0"_s << u""_s;
        // A refused code leaves a discount of 0.0, so the price keeps its value and only changes
        // its form, from "500" to "500.0".
        QTest::newRow("unknown") << u"NOPE"_s << u"500"_s << u""_s << u"500.0"_s << u"Invalid discount code"_s;
        QTest::newRow("empty") << u""_s << u"500"_s << u""_s << u"500.0"_s << u"Invalid discount code"_s;
    }
    void discounts()
    {
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, final);
        QFETCH(QString, error);
        auto bloc = sl.get<classroom::BuyCourseBloc>();
        bloc->applyDiscount(code, price);
        // Checked before the event loop runs again, so the flag has to be set within the call
        // itself.
        QVERIFY(bloc->isApplying());
        QVERIFY(QTest::qWaitFor([&] { return !bloc->isApplying(); }, 5000));
        // The price is sent as it was given, "500" and not "500.0".
        QCOMPARE(fx->lastRequest(u"applydiscount"_s).form,
                 (QList<QPair<QString, QString>>{{u"name"_s, code}, {u"user_id"_s, u"1001"_s}, {u"price"_s, price}}));
        if (error.isEmpty()) {
            QCOMPARE(bloc->stateKind(), classroom::BuyCourseBloc::Kind::DiscountApplied);
            QVERIFY(bloc->discountApplied());
            QCOMPARE(bloc->discountText(), discount);
            QCOMPARE(bloc->discountCode(), code);
        } else {
            QCOMPARE(bloc->stateKind(), classroom::BuyCourseBloc::Kind::Error);
            QCOMPARE(bloc->fields().value(u"message"_s).toString(), error);
            QVERIFY(!bloc->discountApplied());
            QCOMPARE(bloc->discountText(), u"0.0"_s);
            QCOMPARE(bloc->discountCode(), QString());
        }
        QCOMPARE(classroom::BuyCourseBloc::finalPrice(price, bloc->discountText()), final);
        if (error.isEmpty()) {
            // Takes effect at once, without waiting for the server: after SAVE50 on 500 the final
            // price goes from 450.0 back to 500.0.
            bloc->removeDiscount();
            QVERIFY(!bloc->discountApplied());
            QCOMPARE(bloc->discountCode(), QString());
            QCOMPARE(classroom::BuyCourseBloc::finalPrice(price, bloc->discountText()),
                     classroom::BuyCourseBloc::finalPrice(price, u"0.0"_s));
        }
    }

    void anUnreadableDiscountReply()
    {
        auto bloc = sl.get<classroom::BuyCourseBloc>();
        // The status is 200, so the failure shows up only when the body is read.
        fx->server->setOverride(u"applydiscount"_s, {200, "<html>502</html>"_ba, 0});
        zentest::LogCapture log;
        bloc->applyDiscount(u"SAVE50"_s, u"500"_s);
        QVERIFY(waitFor(*bloc, classroom::BuyCourseBloc::Kind::Error));
        QCOMPARE(bloc->fields().value(u"message"_s).toString(), u"Unexpected error"_s);
        // The flag has to be cleared on this path too, or the holder would count as applying for
        // good.
        QVERIFY(!bloc->isApplying());
        QVERIFY(!log.startingWith(u"BuyCourseBloc: the discount request failed"_s, QtCriticalMsg).isEmpty());
    }

    void aCoursePurchase()
    {
        const QString order = cartOrder();
        auto bloc = sl.get<classroom::BuyCourseBloc>();
        bloc->applyDiscount(u"SAVE50"_s, u"500"_s);
        QVERIFY(waitFor(*bloc, classroom::BuyCourseBloc::Kind::DiscountApplied));
        // The id has twenty digits and is too large for a 64-bit integer, so it survives only if
        // it is carried as text all the way to the report.
        gateway->script << pay(u"20260000000000000001"_s);
        // Created after the discount has been applied, so the list holds the states of the payment
        // alone.
        QSignalSpy emitted(bloc.get(), &BlocBase::stateEmitted);
        bloc->generatePaymentToken(order, classroom::BuyCourseBloc::finalPrice(u"500"_s, bloc->discountText()), u"6"_s,
                                   u"Months"_s);
        QVERIFY(waitFor(*bloc, classroom::BuyCourseBloc::Kind::PaymentUpdated));
        QList<int> kinds;
        for (const auto &e : emitted)
            kinds << e.at(0).toInt();
        using K = classroom::BuyCourseBloc::Kind;
        // There are two loading phases: the first covers the token request, the second follows the
        // generated token and lasts until the report has been accepted. A state left out, added or
        // repeated fails the comparison.
        QCOMPARE(kinds,
                 (QList<int>{int(K::Loading), int(K::PaymentTokenGenerated), int(K::Loading), int(K::PaymentUpdated)}));
        QCOMPARE(fx->lastRequest(u"getPaymentToken"_s).value(u"price"_s), u"450.0"_s);
        QCOMPARE(gateway->transactions.size(), 1);
        // The discounted price, 500 less 50, has to reach the gateway as well as the token
        // request, or the student would be charged another amount than the one agreed.
        QCOMPARE(gateway->transactions.first().amount, u"450.0"_s);
        const auto report = fx->lastRequest(u"buynow_response"_s);
        // The discount code is not an argument of generatePaymentToken(); the holder remembers it
        // from applyDiscount() and adds it here.
        QCOMPARE(report.form, (QList<QPair<QString, QString>>{{u"user_id"_s, u"1001"_s},
                                                              {u"transaction_id"_s, u"20260000000000000001"_s},
                                                              {u"response"_s, u"2"_s},
                                                              {u"order_id"_s, order},
                                                              {u"device_id"_s, u"machine-0001"_s},
                                                              {u"platform"_s, u"windows"_s},
                                                              {u"discount_code"_s, u"SAVE50"_s}}));
    }

    void gatewayAnswers_data()
    {
        QTest::addColumn<QString>("sender");
        // A position in the list of steps built by the test, so the rows and that list have to be
        // kept in the same order.
        QTest::addColumn<int>("step");
        for (const char *sender : {"checkout", "buy-course"}) {
            QTest::addRow("%s: no TXNID", sender) << QString::fromLatin1(sender) << 0;
            QTest::addRow("%s: a numeric TXNID", sender) << QString::fromLatin1(sender) << 1;
            QTest::addRow("%s: declined", sender) << QString::fromLatin1(sender) << 2;
            QTest::addRow("%s: a platform error", sender) << QString::fromLatin1(sender) << 3;
            QTest::addRow("%s: a failure at start", sender) << QString::fromLatin1(sender) << 4;
        }
    }
    void gatewayAnswers()
    {
        QFETCH(QString, sender);
        QFETCH(int, step);
        const QString order = cartOrder();
        // A success status alone is not enough: the first answer has no TXNID and the second has
        // the number 12345 instead of a text, and both count as failed. The third has a proper id
        // but a failure status. The last two give no answer at all, one through an error and one
        // by throwing.
        const QList<FakePaymentGateway::Step> steps{
            FakePaymentGateway::answer({{u"STATUS"_s, u"TXN_SUCCESS"_s}}),
            FakePaymentGateway::answer({{u"TXNID"_s, 12345}, {u"STATUS"_s, u"TXN_SUCCESS"_s}}),
            FakePaymentGateway::answer({{u"TXNID"_s, u"2026"_s}, {u"STATUS"_s, u"TXN_FAILURE"_s}}),
            FakePaymentGateway::error(u"cancelled"_s, u"closed by the student"_s),
            FakePaymentGateway::throwing(),
        };
        gateway->script << steps[step];
        zentest::LogCapture log;
        if (sender == "checkout"_L1) {
            auto bloc = sl.get<modules::CheckoutBloc>();
            bloc->generatePaymentToken(order, u"300.0"_s, u""_s, u""_s, u""_s);
            QVERIFY(waitFor(*bloc, modules::CheckoutBloc::Kind::Error));
            QCOMPARE(bloc->fields().value(u"message"_s).toString(), Failed);
            QVERIFY(!bloc->isPaying());
        } else {
            auto bloc = sl.get<classroom::BuyCourseBloc>();
            bloc->generatePaymentToken(order, u"500.0"_s, u"6"_s, u"Months"_s);
            QVERIFY(waitFor(*bloc, classroom::BuyCourseBloc::Kind::Error));
            QCOMPARE(bloc->fields().value(u"message"_s).toString(), Failed);
            QVERIFY(!bloc->isPaying());
        }
        // The token was asked for once and nothing was reported, so the failure came from the
        // gateway's step and not from an earlier one.
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(requests(u"buynow_response"_s), 0);
        // All five cases show the same text on screen, so the log is the place where the reason
        // can be found.
        QVERIFY(!log.startingWith(QString(), QtCriticalMsg).isEmpty());
    }

    void twoQuickPressesMakeOneTokenRequest()
    {
        const QString order = cartOrder();
        // Keeps the payment open until release(), so there is a steady moment in which to press
        // again.
        gateway->script << FakePaymentGateway::hold();
        auto bloc = sl.get<modules::CheckoutBloc>();
        bloc->generatePaymentToken(order, u"300.0"_s, u""_s, u""_s, u""_s);
        // Comes before the event loop has run, so the holder must already count as paying when the
        // first call returns. The third press, further down, comes while the gateway is holding
        // the payment.
        bloc->generatePaymentToken(order, u"300.0"_s, u""_s, u""_s, u""_s);
        QVERIFY(bloc->isPaying());
        QVERIFY(QTest::qWaitFor([&] { return gateway->holding(); }, 5000));
        bloc->generatePaymentToken(order, u"300.0"_s, u""_s, u""_s, u""_s);
        // Time for a second token request to reach the server if the holder had wrongly started
        // one.
        QTest::qWait(100);
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        // Ends the held payment with an error, so that the test can also check that the holder is
        // free for another press.
        QVERIFY(gateway->release(std::unexpected(payment::PaymentPlatformError{u"cancelled"_s, u""_s})));
        QVERIFY(waitFor(*bloc, modules::CheckoutBloc::Kind::Error));
        QVERIFY(!bloc->isPaying());
    }

    // A report without verdict is sent again by the next press (no new payment); after a refusal, the
    // service's verdict, the next press pays anew.
    void theNextPressAfterAFailedReport_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("failure"); // "500" or "refused"
        QTest::addColumn<QString>("text");
        for (const char *sender : {"checkout", "buy-course"}) {
            QTest::addRow("%s: 500, the report again", sender)
                << QString::fromLatin1(sender) << u"500"_s << u"Server Failure"_s;
            QTest::addRow("%s: refused, a new payment", sender)
                << QString::fromLatin1(sender) << u"refused"_s << u"Payment not confirmed"_s;
        }
    }
    void theNextPressAfterAFailedReport()
    {
        QFETCH(QString, sender);
        QFETCH(QString, failure);
        QFETCH(QString, text);
        const bool refused = failure == "refused"_L1;
        const QString order = cartOrder();
        // The id the last report must carry. After a 500 the first payment is reported again, with
        // the id ending in 7; after a refusal a second payment is made, with the id ending in 8.
        const QString second = refused ? u"20260000000000000008"_s : u"20260000000000000007"_s;
        // Both payments are scripted in either case. In the 500 rows the second must stay unused,
        // and the count of transactions shows whether it did.
        gateway->script << pay(u"20260000000000000007"_s) << pay(u"20260000000000000008"_s);
        fx->server->setOverride(
            u"buynow_response"_s,
            failure == "500"_L1
                ? devserver::DevServer::Override{500, "{}"_ba, 0}
                : devserver::DevServer::Override{200, R"({"Success":false,"Message":"Payment not confirmed"})"_ba, 0});
        std::shared_ptr<modules::CheckoutBloc> checkout;
        std::shared_ptr<classroom::BuyCourseBloc> course;
        // Captures the two pointers by reference, as they are filled in only further down. One of
        // them stays empty, and which one decides the holder that is pressed.
        const auto press = [&] {
            if (checkout)
                checkout->generatePaymentToken(order, u"300.0"_s, u""_s, u""_s, u""_s);
            else
                course->generatePaymentToken(order, u"300.0"_s, u""_s, u""_s);
        };
        // Compares plain integers, because the two holders have separate enums for their states.
        const auto kindIs = [&](int kind) {
            return QTest::qWaitFor([&] { return (checkout ? checkout->kind() : course->kind()) == kind; }, 5000);
        };
        const auto message = [&] { return (checkout ? checkout->fields() : course->fields()).value(u"message"_s); };
        if (sender == "checkout"_L1)
            checkout = sl.get<modules::CheckoutBloc>();
        else
            course = sl.get<classroom::BuyCourseBloc>();
        const int error =
            checkout ? int(modules::CheckoutBloc::Kind::Error) : int(classroom::BuyCourseBloc::Kind::Error);
        const int updated = checkout ? int(modules::CheckoutBloc::Kind::PaymentUpdated)
                                     : int(classroom::BuyCourseBloc::Kind::PaymentUpdated);
        press();
        QVERIFY(kindIs(error));
        QCOMPARE(message().toString(), text);
        QTest::qWait(500);
        // The wait before this gives an automatic retry time to show up; one report means that the
        // holder leaves the decision to the student.
        QCOMPARE(requests(u"buynow_response"_s), 1); // nothing is resent by itself
        // From here on the server gives its normal answer, so the second press can succeed.
        fx->server->clearOverrides();
        press();
        QVERIFY(kindIs(updated));
        // After a 500 the count stays at 1, as the money has been paid and just the report is
        // missing. After a refusal the second press starts from a new token, which makes 2.
        QCOMPARE(requests(u"getPaymentToken"_s), refused ? 2 : 1);
        QCOMPARE(gateway->transactions.size(), refused ? 2 : 1);
        QCOMPARE(requests(u"buynow_response"_s), 2);
        QCOMPARE(fx->lastRequest(u"buynow_response"_s).value(u"transaction_id"_s), second);
        // Asks the server's own records, so the test does not rest on the holder's state alone.
        QVERIFY(devserver::paymentSucceeded(*fx->server, order, second));
    }
};

// Runs the tests with a core application and no GUI, which still provides the event loop that the
// waits need.
QTEST_GUILESS_MAIN(TestPurchaseHolders)
#include "tst_purchase_holders.moc"

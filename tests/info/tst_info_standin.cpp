// The stand-in's information seed read through the client's own data layers: the seven about pages
// (headings, lists, https and file: links, a picture on the stand-in and one with a file: address),
// each student's notifications and orders (with the lenient keys in each of their forms), the
// pictures served, and the endpoints' method.
#include "features/about/domain/usecases/send_organisation_request.h"
#include "features/my_transaction/domain/usecases/send_transaction_request.h"
#include "features/notification/domain/usecases/send_notifiction_request.h"
#include "service_fixture.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace zen;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

namespace {

// A status of 0 means that no HTTP answer came, because of a timeout or a failed connection, so
// comparing it with 200 or 405 fails cleanly.
struct Fetched {
    int status = 0;
    QByteArray body;
};

// Sends one plain request outside the client's data layers and blocks until it finishes or five
// seconds pass. Tests use it where the raw status or bytes matter, which the use cases don't
// expose.
Fetched httpRequest(const QUrl &url, bool post = false)
{
    // Must be declared before the reply. The manager is the reply's parent, so the reply has to be
    // destroyed first, or it would be deleted twice.
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded"_ba);
    // The same small form body goes to whichever endpoint is posted to; a GET carries no body.
    std::unique_ptr<QNetworkReply> reply(post ? nam.post(request, "id=24"_ba) : nam.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a timer still pending when the function returns
    // is dropped with the loop.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // After a timeout the status attribute is an invalid variant, which toInt() turns into 0.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// Unwraps a result that has to be a success. A failure ends the whole test program through qFatal,
// not just the current row, so expected failures must be checked on the result itself, as
// unknownPage() does.
template <typename T>
T valueOf(Result<T> r)
{
    if (!r.hasValue())
        qFatal("expected a value, got %s", qPrintable(r.failureOrEscaped().message()));
    return std::move(r.value());
}

// Runs the coroutine to its end on the calling thread, so tests can treat the page's sections as a
// plain list.
QList<about::AboutData> page(const QString &id)
{
    return valueOf(QCoro::waitFor(sl.get<about::SendOrganisationRequest>()->call({id}))).data.value();
}

QList<notification::NotifictionData> notificationsOf(const QString &userId)
{
    return valueOf(QCoro::waitFor(sl.get<notification::SendNotifictionRequest>()->call({userId}))).data.value();
}

QList<transaction::TransactionData> ordersOf(const QString &userId)
{
    return valueOf(QCoro::waitFor(sl.get<transaction::SendTransactionRequest>()->call({userId}))).data.value();
}

// The addresses of one attribute (href or src) in an HTML fragment.
QStringList addresses(const QString &html, const QString &attribute)
{
    // Values come out in document order with duplicates kept, and founderPictures() relies on that
    // order. Only double-quoted values match: href="a" and href = "b" give a, b.
    QStringList out;
    const QRegularExpression re(attribute + u"\\s*=\\s*\"([^\"]*)\""_s);
    for (auto it = re.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

} // namespace

// Qt Test runs each _data function first, then calls the matching test once per row, with init()
// and cleanup() around every row. No row therefore sees requests recorded by an earlier one.
class TestInfoStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

private Q_SLOTS:
    void init() { fx = std::make_unique<ServiceFixture>(5000); }
    // Destroys the old fixture before init() builds the next. Without it, make_unique would
    // construct the new fixture while the old one was still alive.
    void cleanup() { fx.reset(); }

    void pages_data();
    void pages();
    void founderPictures();
    void unknownPage_data();
    void unknownPage();
    void notifications_data();
    void notifications();
    void orders_data();
    void orders();
    void postOnly_data();
    void postOnly();
};

void TestInfoStandin::pages_data()
{
    QTest::addColumn<QString>("id");
    // The exact number of sections the page must return.
    QTest::addColumn<int>("sections");

    // The ids of the about index's seven tiles.
    QTest::newRow("Our Organization") << u"23"_s << 2;
    QTest::newRow("How To Use Zenvaro App") << u"12"_s << 3;
    QTest::newRow("Founder") << u"24"_s << 2;
    QTest::newRow("Our Team") << u"25"_s << 2;
    QTest::newRow("Our Vision & Mission") << u"26"_s << 2;
    QTest::newRow("Why Us") << u"28"_s << 1;
    QTest::newRow("Our Experience") << u"29"_s << 2;
}

void TestInfoStandin::pages()
{
    QFETCH(QString, id);
    QFETCH(int, sections);

    const auto list = page(id);
    QCOMPARE(list.size(), sections);
    QString html;
    for (const auto &section : list) {
        // A failed QVERIFY leaves the test function, so the dereference below is reached only with
        // content present.
        QVERIFY(section.id && !section.id->isEmpty());
        QVERIFY(section.pageContent && !section.pageContent->isEmpty());
        // Sections are joined because the checks below apply to the page as a whole; a single
        // section may lack a list or a link.
        html += *section.pageContent;
    }
    // Every page has headed HTML with a list, an outside link and a link to a local file.
    QVERIFY2(QRegularExpression(u"<h[1-6]>"_s).match(html).hasMatch(), qPrintable(html));
    QVERIFY2(html.contains(u"<ul>"_s) || html.contains(u"<ol>"_s), qPrintable(html));
    const QStringList links = addresses(html, u"href"_s);
    QVERIFY2(std::any_of(links.begin(), links.end(), [](const QString &l) { return l.startsWith(u"https://"_s); }),
             qPrintable(links.join(u' ')));
    QVERIFY2(std::any_of(links.begin(), links.end(), [](const QString &l) { return l.startsWith(u"file:"_s); }),
             qPrintable(links.join(u' ')));
    // Pictures on the stand-in name its own address, whatever port it has.
    for (const QString &src : addresses(html, u"src"_s))
        QVERIFY2(src.startsWith(u"file:"_s) || src.startsWith(fx->server->baseUrl().toString() + u"/files/"_s),
                 qPrintable(src));
    // Searches all of the text, so a placeholder left in a link or in prose is caught too, where
    // the picture loop doesn't look.
    QVERIFY(!html.contains(u"{{base}}"_s));
}

// The founder's page holds the pictures of the about pages: one served by the stand-in and one with a
// local address.
void TestInfoStandin::founderPictures()
{
    const auto list = page(u"24"_s);
    QCOMPARE(list.first().title, std::optional<QString>(u"Meet our founder"_s));
    const QStringList pictures = addresses(*list.first().pageContent, u"src"_s);
    // Checked before first() and last(), which need a non-empty list.
    QCOMPARE(pictures.size(), 2);
    const QString own = fx->server->baseUrl().toString() + u"/files/images/info/founder.png"_s;
    QCOMPARE(pictures.first(), own);
    QVERIFY(pictures.last().startsWith(u"file:///"_s));
    // Across the seven pages these are the only two pictures.
    QStringList all;
    // The ids repeat those in pages_data(); a page added there has to be added here too.
    for (const QString &id : {u"23"_s, u"12"_s, u"24"_s, u"25"_s, u"26"_s, u"28"_s, u"29"_s})
        for (const auto &section : page(id))
            all += addresses(section.pageContent.value_or(QString()), u"src"_s);
    // The founder's page supplies both entries in order and the other six add nothing. As pictures
    // came from the first section alone, this also shows that the second has none.
    QCOMPARE(all, pictures);
    const Fetched picture = httpRequest(QUrl(own));
    QCOMPARE(picture.status, 200);
    // A 200 could still carry a body that isn't a picture, so the bytes are decoded as well.
    QVERIFY(!QImage::fromData(picture.body).isNull());

    // A section without a heading, for the empty-heading case.
    const auto team = page(u"25"_s);
    // The title must be absent, not an empty string.
    QCOMPARE(team.last().title, std::nullopt);
    QVERIFY(team.last().pageContent);
}

void TestInfoStandin::unknownPage_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("an unknown id") << u"99"_s;
    QTest::newRow("no id") << u""_s;
    QTest::newRow("a section id") << u"241"_s;
}

void TestInfoStandin::unknownPage()
{
    QFETCH(QString, id);
    const auto r = QCoro::waitFor(sl.get<about::SendOrganisationRequest>()->call({id}));
    QVERIFY(r.isFailure());
    QCOMPARE(r.failure(), Failure(ServerFailure(u"Page not found"_s)));
    // The id must have reached the endpoint unchanged, so the failure is the server's answer and
    // not a check made before sending.
    QCOMPARE(fx->lastRequest(u"getallotherpages"_s).value(u"id"_s), id);
}

void TestInfoStandin::notifications_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("images"); // file names of the pictures; "" for none

    // Titles and images are parallel lists in the order received: here the first and third
    // notifications have a picture.
    QTest::newRow("Asha") << u"1001"_s
                          << QStringList{"Mock test results are out", "New batch starts Monday",
                                         "Timetable for the week", "Holiday notice"}
                          << QStringList{"notice_results.png", "", "notice_batch.png", ""};
    QTest::newRow("Rohan") << u"1002"_s << QStringList{"Welcome to Zenvaro"} << QStringList{"notice_batch.png"};
    QTest::newRow("Priya: none") << u"1003"_s << QStringList{} << QStringList{};
    QTest::newRow("Kabir: none") << u"1004"_s << QStringList{} << QStringList{};
    // An unknown user gets an empty list, not a failure, unlike an unknown page.
    QTest::newRow("nobody") << u"0"_s << QStringList{} << QStringList{};
}

void TestInfoStandin::notifications()
{
    QFETCH(QString, userId);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, images);

    const auto list = notificationsOf(userId);
    QStringList gotTitles, gotImages;
    for (const auto &n : list) {
        gotTitles << n.title.value_or(u"<none>"_s);
        const QString image = n.image.value_or(u"<none>"_s);
        // Keeps the last path segment, so the expected names don't depend on the server's port.
        gotImages << (image.isEmpty() ? QString() : QUrl(image).fileName());
        if (!image.isEmpty()) {
            QVERIFY2(image.startsWith(fx->server->baseUrl().toString()), qPrintable(image));
            QCOMPARE(httpRequest(QUrl(image)).status, 200);
        }
        QCOMPARE(n.userId, std::optional<QString>(userId));
        QVERIFY(n.id && n.timestamp && n.description && n.readStatus);
    }
    // Comparing whole lists after the loop checks count and order together, and covers users with
    // no notifications, for whom the loop never runs.
    QCOMPARE(gotTitles, titles);
    QCOMPARE(gotImages, images);

    if (userId == "1001"_L1) {
        // Links of the kinds the link step tells apart: https, mailto, file: and a custom scheme.
        QStringList links;
        for (const auto &n : list)
            links += addresses(*n.description, u"href"_s);
        QStringList schemes;
        for (const QString &l : links)
            schemes << QUrl(l).scheme();
        schemes.removeDuplicates();
        schemes.sort();
        // The inner parentheses keep the macro from splitting the list at its commas. Sorting
        // beforehand makes the result independent of link order.
        QCOMPARE(schemes, (QStringList{"file", "https", "mailto", "zenvaro"}));
    }
}

void TestInfoStandin::orders_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("transactionIds");
    QTest::addColumn<QStringList>("failReasons");
    QTest::addColumn<QStringList>("rawTypes"); // the JSON type of "transaction_id" in the seed

    // The number 20261002001 must arrive as the same digits in text, though it exceeds a 32-bit
    // integer, and a JSON null arrives as the text null.
    QTest::newRow("Asha") << u"1001"_s << QStringList{"20261002001", "TXN-8842-ZX", "null"}
                          << QStringList{"null", "Payment declined by the bank", "null"}
                          << QStringList{"number", "string", "null"};
    QTest::newRow("Rohan") << u"1002"_s << QStringList{"20261101007", "TXN-9001-AB"} << QStringList{"null", "null"}
                           << QStringList{"number", "string"};
    QTest::newRow("Priya: none") << u"1003"_s << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("nobody") << u"0"_s << QStringList{} << QStringList{} << QStringList{};
}

void TestInfoStandin::orders()
{
    QFETCH(QString, userId);
    QFETCH(QStringList, transactionIds);
    QFETCH(QStringList, failReasons);
    QFETCH(QStringList, rawTypes);

    const auto list = ordersOf(userId);
    QStringList ids, reasons;
    for (const auto &o : list) {
        ids << o.transactionId;
        reasons << o.failReason;
        QVERIFY(o.orderid && o.orderamount && o.orderStatus);
    }
    QCOMPARE(ids, transactionIds);
    QCOMPARE(reasons, failReasons);

    QStringList types;
    // Reads the seed directly, because the client has already turned every id into text and the
    // original JSON type can't be seen there.
    const Json &seed = fx->server->state()["info"]["orders"];
    // Indexing a const JSON object with a missing key is undefined, so the key is tested first. A
    // user without an entry leaves types empty, as the row expects.
    if (seed.contains(userId.toStdString()))
        for (const Json &o : seed[userId.toStdString()])
            types << QString::fromLatin1(o["transaction_id"].type_name());
    QCOMPARE(types, rawTypes);

    if (userId == "1001"_L1)
        for (const auto &o : list)
            QVERIFY2(o.message && o.message->startsWith(u"<p>"_s), qPrintable(o.message.value_or(u"none"_s)));
    // Rohan's second order comes without a message (a card with the icon alone).
    if (userId == "1002"_L1)
        QCOMPARE(list.last().message, std::nullopt);
}

void TestInfoStandin::postOnly_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("getallotherpages") << u"getallotherpages"_s;
    QTest::newRow("userNotification") << u"userNotification"_s;
    QTest::newRow("myorders") << u"myorders"_s;
}

void TestInfoStandin::postOnly()
{
    QFETCH(QString, endpoint);
    // The leading slash makes resolved() replace any path in the base address and keep its host
    // and port.
    const QUrl url = fx->server->baseUrl().resolved(QUrl(u"/v_123_new_api/"_s + endpoint));
    QCOMPARE(httpRequest(url).status, 405);
    const Fetched posted = httpRequest(url, true);
    QCOMPARE(posted.status, 200);
    // Parsing throws on malformed JSON, and is_object() also rejects a bare array or value.
    QVERIFY(Json::parse(posted.body.toStdString()).is_object());
}

// Creates a QCoreApplication, enough for the event loops and networking here; QImage needs no
// window system.
QTEST_GUILESS_MAIN(TestInfoStandin)
#include "tst_info_standin.moc"

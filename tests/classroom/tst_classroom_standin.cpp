// The stand-in's classroom seed and state, read through the client's own data layer: the series
// cover every course-detail footer case, the tree holds the counts and gaps the screens must show,
// the videos are of every kind and their files are served, and subscriptions, carts, tokens,
// discount codes and payment reports behave per user.
#include "classroom_state.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "payment_state.h"
#include "service_fixture.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace zen;
using namespace zen::classroom;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

namespace {

// status stays 0 when no HTTP status line arrived, as after a refused connection or a timeout, so
// a check against 200, 404 or 405 then fails instead of passing by chance.
struct Fetched {
    int status = 0;
    QByteArray body;
};

// Fetches a URL directly, outside the client's data layer, and blocks by running a nested event
// loop until the reply finishes or five seconds pass. After a timeout it returns whatever status
// and bytes have arrived by then.
Fetched httpGet(const QUrl &url)
{
    QNetworkAccessManager nam;
    // Declared after the manager so that it is destroyed first. The manager is the reply's parent
    // and would otherwise delete it before the unique_ptr does.
    std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(url)));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a reply that finishes early takes the pending
    // timer away with the loop and nothing fires into a dead object.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// Takes the result by value so that its content can be moved out. Anything but a value ends the
// whole test program through qFatal, so use it only where success is a precondition; an expected
// failure goes through failureOf.
template <typename T>
T valueOf(Result<T> r)
{
    if (!r.hasValue())
        qFatal("expected a value, got %s", qPrintable(r.failureOrEscaped().message()));
    return std::move(r.value());
}

// Returns the marker text when the result is not a failure, so comparing with an expected message
// fails with a readable difference instead of reading a failure that is not there.
template <typename T>
QString failureOf(const Result<T> &r)
{
    return r.isFailure() ? r.failure().message() : u"<no failure>"_s;
}

// The course-detail footer case of a series: type, subscription, durations.
QString footerCase(const ClassSeries &s)
{
    const QString type = s.type == u"Paid"_s ? u"Paid"_s : u"free"_s;
    // Tests whether the field is present, not its value: a present 0 gives "0", and only a missing
    // field gives "absent".
    const QString sub = !s.isSubscribed ? u"absent"_s : QString::number(*s.isSubscribed);
    const qsizetype n = s.videoDuration ? s.videoDuration->size() : 0;
    // A missing list and an empty one both count as "none". A length other than 0, 2 or 5 is
    // written as a number, for example "3", and so matches none of the expected cases.
    const QString durations = n == 0 ? u"none"_s : n == 2 ? u"two"_s : n == 5 ? u"five"_s : QString::number(n);
    return type + u' ' + sub + u' ' + durations;
}

} // namespace

// The private slots run as tests, each against its own ServiceFixture, while the plain private
// helpers above them are only called by the tests. The helpers go through the use cases found in
// sl, so a seed value is checked after the client has parsed it; fx->server gives the tests the
// server's own state for comparison.
class TestClassroomStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

    // Waits for the coroutine to end, so tests can be written as straight-line code. A reply
    // without data becomes an empty list, but a failed call aborts through valueOf.
    QList<ClassSeries> series(const QString &catId, const QString &kind, const QString &userId)
    {
        const auto reply = valueOf(QCoro::waitFor(sl.get<GetClassSeriesList>()->call({catId, kind, userId})));
        return reply.data.value_or(QList<ClassSeries>{});
    }
    // Joins the four lists in a fixed order: category 11 before 12, and combo before indivisual
    // within each. The user id changes only the subscription that each series reports, so it must
    // be the user under test.
    QList<ClassSeries> allSeries(const QString &userId)
    {
        QList<ClassSeries> all;
        for (const QString &cat : {u"11"_s, u"12"_s})
            for (const QString &kind : {u"combo"_s, u"indivisual"_s})
                all += series(cat, kind, userId);
        return all;
    }
    // Reads all four lists anew on each call, so it sees changes made to the server state since
    // the last one. Callers use the result without checking it and must pass an id that the seed
    // holds.
    std::optional<ClassSeries> seriesById(const QString &id, const QString &userId)
    {
        for (const ClassSeries &s : allSeries(userId))
            if (s.id == id)
                return s;
        return std::nullopt;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no subscription, cart or
    // order carries over. The tests below rely on it when they expect the first order to be 1027.
    void init() { fx = std::make_unique<ServiceFixture>(5000); }
    // Destroys the fixture before the next init. Without this the assignment there would build the
    // new fixture while the old one was still alive.
    void cleanup() { fx.reset(); }

    // Two types, three subscription states and three duration counts make 18 cases. With 19 series
    // at most one can repeat a case or fall outside them, so changing one seed record can easily
    // lose a case.
    void seriesCoverEveryFooterCase()
    {
        QSet<QString> cases;
        bool live = false, coupon = false, expiry = false, unreadablePrice = false;
        const QList<ClassSeries> all = allSeries(u"1001"_s);
        QCOMPARE(all.size(), 19);
        for (const ClassSeries &s : all) {
            cases << footerCase(s);
            // Comparing an optional with 1 is false when the field is missing, so only a series
            // that is really marked as subscribed counts as live.
            live = live || (s.type == u"Paid"_s && s.isSubscribed == 1 && s.isZoom == u"true"_s);
            coupon = coupon || s.discountCoupon.has_value();
            // A missing date and an empty one are treated alike; at least one series must carry
            // real text here.
            expiry = expiry || !s.expiryDate.value_or(QString()).isEmpty();
            unreadablePrice = unreadablePrice || s.price == u"abc"_s;
        }
        // Looks for each combination by name, so a failure prints the missing case, such as "free
        // absent two".
        for (const QString &type : {u"free"_s, u"Paid"_s})
            for (const QString &sub : {u"1"_s, u"0"_s, u"absent"_s})
                for (const QString &durations : {u"none"_s, u"two"_s, u"five"_s})
                    QVERIFY2(cases.contains(type + u' ' + sub + u' ' + durations),
                             qPrintable(type + u' ' + sub + u' ' + durations));
        QVERIFY(live);
        QVERIFY(coupon);
        QVERIFY(expiry);
        QVERIFY(unreadablePrice);
    }

    // The rows hold 9, 4, 4 and 2 ids, which add up to the 19 series expected in
    // seriesCoverEveryFooterCase. A series added to the seed must be entered here and counted
    // there.
    void listsFollowCategoryAndKind_data()
    {
        QTest::addColumn<QString>("catId");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("11 combo") << "11"
                                  << "combo"
                                  << QStringList{"201", "202", "203", "204", "205", "206", "207", "208", "209"};
        QTest::newRow("11 topic wise") << "11"
                                       << "indivisual" << QStringList{"210", "211", "212", "213"};
        QTest::newRow("12 combo") << "12"
                                  << "combo" << QStringList{"214", "215", "216", "217"};
        QTest::newRow("12 topic wise") << "12"
                                       << "indivisual" << QStringList{"218", "219"};
        // An unknown category must be answered with success and no series; a failure would abort
        // in valueOf.
        QTest::newRow("unknown category") << "99"
                                          << "combo" << QStringList{};
    }
    void listsFollowCategoryAndKind()
    {
        QFETCH(QString, catId);
        QFETCH(QString, kind);
        QFETCH(QStringList, ids);
        QStringList got;
        for (const ClassSeries &s : series(catId, kind, u"1001"_s)) {
            got << s.id.value_or(QString());
            QCOMPARE(s.catId, std::optional(catId));
        }
        // Compares the order as well as the content, so the server must keep the series in seed
        // order.
        QCOMPARE(got, ids);
    }

    // The same series must read differently for each user. For 201 that is 1 for user 1001, and 0
    // for user 1003 and for "0", the id used when nobody is signed in.
    void subscriptionsArePerUser()
    {
        QCOMPARE(seriesById(u"201"_s, u"1001"_s)->isSubscribed, std::optional<qint64>(1));
        QCOMPARE(seriesById(u"201"_s, u"1003"_s)->isSubscribed, std::optional<qint64>(0));
        QCOMPARE(seriesById(u"201"_s, u"0"_s)->isSubscribed, std::optional<qint64>(0));
        // Series 203 reports no subscription field even to user 1001. The missing field must stay
        // apart from 0, because the two are different footer cases.
        QCOMPARE(seriesById(u"203"_s, u"1001"_s)->isSubscribed, std::nullopt);

        // The test series' "subscribe" (product type "video") goes through this.
        QVERIFY(!devserver::classroomIsSubscribed(*fx->server, u"1003"_s, u"202"_s));
        QVERIFY(devserver::classroomSubscribe(*fx->server, u"1003"_s, u"202"_s));
        // Subscribing again succeeds too but adds nothing: the stored list checked below is
        // ["202"], with a single entry.
        QVERIFY(devserver::classroomSubscribe(*fx->server, u"1003"_s, u"202"_s));
        QVERIFY(devserver::classroomIsSubscribed(*fx->server, u"1003"_s, u"202"_s));
        // The direct change to the server state must show up in the client's next read, and only
        // for user 1003.
        QCOMPARE(seriesById(u"202"_s, u"1003"_s)->isSubscribed, std::optional<qint64>(1));
        QCOMPARE(seriesById(u"202"_s, u"1002"_s)->isSubscribed, std::optional<qint64>(0));
        QCOMPARE(toQString(fx->server->state()["classroom"]["subscriptions"]["1003"].dump()), u"[\"202\"]"_s);
        // An unknown series and an empty user id are both refused, so the state gains no entry
        // that points nowhere.
        QVERIFY(!devserver::classroomSubscribe(*fx->server, u"1003"_s, u"999"_s));
        QVERIFY(!devserver::classroomSubscribe(*fx->server, u""_s, u"202"_s));

        // The series-detail answer reads the same record, with the same subscription.
        const devserver::Json detail = devserver::classroomSeries(*fx->server, u"1003"_s, u"202"_s);
        QCOMPARE(ClassSeries::fromJson(detail).isSubscribed, std::optional<qint64>(1));
        QCOMPARE(ClassSeries::fromJson(detail).title, seriesById(u"202"_s, u"1003"_s)->title);
        QVERIFY(devserver::classroomSeries(*fx->server, u"1003"_s, u"999"_s).is_null());

        // A reset puts the seed back and drops subscriptions made at run time.
        fx->server->reset();
        QVERIFY(!devserver::classroomIsSubscribed(*fx->server, u"1003"_s, u"202"_s));
    }

    // Walks down from series to groups, units and topics, with the ids of each level passed to the
    // next call. The gaps in the seed are deliberate test data: filling one in breaks a check
    // here.
    void contentTree()
    {
        const auto groups = valueOf(QCoro::waitFor(sl.get<GetGroupList>()->call({u"201"_s}))).videoGroups.value();
        QStringList counts;
        for (const VideoGroups &g : groups)
            counts << (g.count ? g.count->text() : u"absent"_s);
        // Compares the counts as text, because "4" and "4.0" are equal as numbers and the
        // difference would be lost. The third group has no count at all.
        QCOMPARE(counts, (QStringList{"4", "4.0", "absent"}));

        const auto units =
            valueOf(QCoro::waitFor(sl.get<GetUnitList>()->call({u"201"_s, u"301"_s}))).videoUnits.value();
        QCOMPARE(units.size(), 2);
        QCOMPARE(units[0].seriesId, std::optional<QString>(u"201"_s));
        QCOMPARE(units[1].seriesId, std::nullopt);
        // The unit without a series id is reached with the "" the screens then send.
        const auto topicsOfUnit2 =
            valueOf(QCoro::waitFor(sl.get<GetTopicList>()->call({u""_s, u"301"_s, u"402"_s}))).videoTopics.value();
        QCOMPARE(topicsOfUnit2.size(), 1);

        const auto topics =
            valueOf(QCoro::waitFor(sl.get<GetTopicList>()->call({u"201"_s, u"301"_s, u"401"_s}))).videoTopics.value();
        QCOMPARE(topics.size(), 2);
        QCOMPARE(topics[1].topicname, std::nullopt);

        // A group without units, a unit with an empty topic list.
        QCOMPARE(valueOf(QCoro::waitFor(sl.get<GetUnitList>()->call({u"201"_s, u"303"_s}))).videoUnits, std::nullopt);
        QCOMPARE(
            valueOf(QCoro::waitFor(sl.get<GetTopicList>()->call({u"201"_s, u"302"_s, u"403"_s}))).videoTopics->size(),
            0);
    }

    // Covers the four answers a group request can get here: a filled list, an empty list, a reply
    // without the list, and null, which the client turns into the failure "Server Failure".
    void groupAnswers_data()
    {
        QTest::addColumn<QString>("seriesId");
        QTest::addColumn<QString>("expected");
        QTest::newRow("groups") << "201"
                                << "3 groups";
        QTest::newRow("an empty list") << "212"
                                       << "0 groups";
        QTest::newRow("no list") << "213"
                                 << "no list";
        QTest::newRow("null for a series without content") << "218"
                                                           << "Server Failure";
    }
    void groupAnswers()
    {
        QFETCH(QString, seriesId);
        QFETCH(QString, expected);
        const auto r = QCoro::waitFor(sl.get<GetGroupList>()->call({seriesId}));
        // Reduces each outcome to one text, so a single comparison covers success and failure. The
        // failure has to be tested first, since only a result with a value may be read for its
        // groups.
        QString got;
        if (!r.hasValue())
            got = failureOf(r);
        else if (!r.value().videoGroups)
            got = u"no list"_s;
        else
            got = QString::number(r.value().videoGroups->size()) + u" groups"_s;
        QCOMPARE(got, expected);
        // Checks that the request reached the server's endpoint, so the failure comes from the
        // null answer and not from a call that was never sent.
        if (seriesId == "218"_L1)
            QCOMPARE(fx->lastRequest(u"getgroupbyseries"_s).endpoint, u"getgroupbyseries"_s);
    }

    // Sorts the videos of one topic into six kinds, then fetches the files behind three of the
    // addresses. The branch order decides where a video with several marks goes: Zoom wins over
    // isYoutube, and an .mp4 address wins over a PDF.
    void videosOfEveryKindAndTheirFiles()
    {
        const auto videos =
            valueOf(QCoro::waitFor(sl.get<GetTopicVideos>()->call({u"301"_s, u"401"_s, u"501"_s, u"201"_s})))
                .data.value();
        QMap<QString, TopicsVidioData> kinds;
        for (const TopicsVidioData &v : videos) {
            const QString video = v.video.value_or(QString());
            if (v.videoUrltype == u"Zoom"_s)
                kinds.insert(u"zoom"_s, v);
            else if (v.isYoutube == u"true"_s)
                kinds.insert(u"hosting"_s, v);
            else if (video.endsWith(".mp4"_L1))
                kinds.insert(u"recorded"_s, v);
            else if (!v.videoDownloadPdf.value_or(QString()).isEmpty())
                kinds.insert(u"pdf"_s, v);
            else if (v.video && video.isEmpty())
                kinds.insert(u"empty address"_s, v);
            else if (!v.video && !v.youtubeLink && !v.videoDownloadPdf)
                kinds.insert(u"none"_s, v);
        }
        // QMap returns its keys sorted, hence the alphabetical list. This check must come before
        // the lookups below, as operator[] would insert an empty entry for a missing kind.
        QCOMPARE(kinds.keys(), (QStringList{"empty address", "hosting", "none", "pdf", "recorded", "zoom"}));
        const QUrl base = fx->server->baseUrl();
        QCOMPARE(kinds[u"zoom"_s].video, std::optional(base.toString() + u"/studentstartsession.php?meeting=90011"_s));
        // The address carries two query parameters, and the ampersand between them must come
        // through the JSON and the client unchanged.
        QCOMPARE(QUrl(kinds[u"pdf"_s].videoDownloadPdf.value()).query(), u"a=1&b=2"_s);

        const Fetched clip = httpGet(QUrl(kinds[u"recorded"_s].video.value()));
        QCOMPARE(clip.status, 200);
        // An MP4 file opens with a four-byte box size followed by the type "ftyp", so the bytes at
        // offsets 4 to 7 show that real video data was served.
        QVERIFY(clip.body.mid(4, 4) == "ftyp");
        const Fetched pdf = httpGet(QUrl(kinds[u"pdf"_s].videoDownloadPdf.value()));
        QCOMPARE(pdf.status, 200);
        QVERIFY(pdf.body.startsWith("%PDF-"));
        const Fetched cover = httpGet(QUrl(kinds[u"recorded"_s].image.value()));
        QCOMPARE(cover.status, 200);
        QVERIFY(cover.body.startsWith("\x89PNG"));
        QCOMPARE(httpGet(base.resolved(QUrl(u"/media/../data/classroom.json"_s))).status, 404);
    }

    // Fetches the picture of each series and checks the status and the PNG signature. A failure
    // prints the address, which tells which seed entry lacks its file.
    void seriesPicturesAreServed()
    {
        for (const ClassSeries &s : allSeries(u"1001"_s)) {
            const Fetched picture = httpGet(QUrl(s.image.value()));
            QVERIFY2(picture.status == 200 && picture.body.startsWith("\x89PNG"), qPrintable(s.image.value()));
        }
    }

    // Series 208 has a session to join, while 201 must be refused with a message that contains "No
    // live classes". For the credentials only the presence of the three fields is checked, not
    // their values.
    void liveSession()
    {
        const auto live = valueOf(QCoro::waitFor(sl.get<StartStudentSession>()->call({u"208"_s, u"1001"_s})));
        QVERIFY(live.data);
        QVERIFY(!live.data->title.value_or(QString()).isEmpty());
        QVERIFY(QUrl(live.data->zoomfullurl.value()).isValid());
        const auto none = QCoro::waitFor(sl.get<StartStudentSession>()->call({u"201"_s, u"1001"_s}));
        QVERIFY(failureOf(none).contains("No live classes"_L1));
        const auto creds = valueOf(QCoro::waitFor(sl.get<GetZoomCredentials>()->call(NoParams{})));
        QVERIFY(creds.data && creds.data->appKey && creds.data->appSecret && creds.data->jwtKey);
    }

    // Order ids come from one counter shared by all users: 1001 gets 1027 and 1028, then 1002 gets
    // 1029. Adding the same product twice makes two orders and does not reuse the first.
    void cartsAndOrdersPerUser()
    {
        const auto cart = sl.get<AddCourseToCart>();
        AddToCartBody body{.videoSeriesId = u"206"_s, .userId = u"1001"_s, .price = u"999"_s};
        const auto first = valueOf(QCoro::waitFor(cart->call(body)));
        const auto second = valueOf(QCoro::waitFor(cart->call(body)));
        body.userId = u"1002"_s;
        const auto third = valueOf(QCoro::waitFor(cart->call(body)));
        QCOMPARE(first.data->orderId, std::optional<qint64>(1027));
        QCOMPARE(second.data->orderId, std::optional<qint64>(1028));
        QCOMPARE(third.data->orderId, std::optional<qint64>(1029));
        // Carts are keyed by user id as text but hold the order ids as numbers, so the dump shows
        // them without quotes.
        const auto &carts = fx->server->state()["classroom"]["carts"];
        QCOMPARE(toQString(carts["1001"].dump()), u"[1027,1028]"_s);
        QCOMPARE(toQString(carts["1002"].dump()), u"[1029]"_s);

        // No product, or nobody signed in: refused.
        QCOMPARE(failureOf(QCoro::waitFor(cart->call(AddToCartBody{.userId = u"1001"_s}))),
                 u"Please select a product"_s);
        QCOMPARE(failureOf(QCoro::waitFor(cart->call(AddToCartBody{.videoSeriesId = u"206"_s, .userId = u"0"_s}))),
                 u"Please log in to add to cart"_s);
    }

    // A token is issued only for an order that exists and belongs to the user asking. The amount,
    // order id, mid and callback address must come back exactly as they were sent.
    void paymentTokenKeptWithTheOrder()
    {
        // Creates order 1027 for user 1001, the first id of a fresh fixture. Without this step the
        // token calls below would be refused.
        valueOf(QCoro::waitFor(sl.get<AddCourseToCart>()->call({.videoSeriesId = u"206"_s, .userId = u"1001"_s})));
        const auto token = sl.get<GeneratePaymentTokenData>();
        GeneratePaymentTokenBody body{.userId = u"1001"_s,
                                      .price = u"450.0"_s,
                                      .callbackUrl = u"http://127.0.0.1/payment/paymentsuccess"_s,
                                      .mid = u"ZENVAR00000000000001"_s,
                                      .email = u"asha.verma@example.com"_s,
                                      .orderId = u"1027"_s};
        const auto first = valueOf(QCoro::waitFor(token->call(body)));
        const auto second = valueOf(QCoro::waitFor(token->call(body)));
        QVERIFY(first.data && second.data);
        QCOMPARE(first.data->txnAmount, std::optional<QString>(u"450.0"_s));
        QCOMPARE(first.data->orderId, std::optional<QString>(u"1027"_s));
        QCOMPARE(first.data->mid, std::optional<QString>(u"ZENVAR00000000000001"_s));
        QCOMPARE(first.data->callbackUrl, std::optional(body.callbackUrl));
        QCOMPARE(first.data->txnToken->size(), 32);
        // Each call makes a new token, and the stored order keeps the latest one, so the state is
        // compared with the second reply.
        QVERIFY(first.data->txnToken != second.data->txnToken);
        const auto &order = fx->server->state()["classroom"]["orders"]["1027"];
        QCOMPARE(toQString(order["txn_token"].get<std::string>()), *second.data->txnToken);

        // Another user's order, or none: refused.
        body.userId = u"1002"_s;
        QCOMPARE(failureOf(QCoro::waitFor(token->call(body))), u"Order not found"_s);
        body.userId = u"1001"_s;
        body.orderId = u"4242"_s;
        QCOMPARE(failureOf(QCoro::waitFor(token->call(body))), u"Order not found"_s);
    }

    // A row with a failure text uses only that text; its two amounts are fillers. In the other
    // rows "off" is the discount itself and "finalPrice" is what remains to be paid.
    void discountCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("off");
        QTest::addColumn<double>("finalPrice");
        QTest::addColumn<QString>("failure");
        QTest::newRow("SAVE50 on 500") << "SAVE50"
                                       << "500" << 50.0 << 450.0 << "";
        // The price stops at zero: 30 minus 50 gives 0, while the reported discount stays at the
        // full 50.
        QTest::newRow("SAVE50 on 30") << "SAVE50"
                                      << "30" << 50.0 << 0.0 << "";
        // Ten percent of 499 is 49.9, which leaves 449.1, so the result is not rounded to whole
        // units.
        QTest::newRow("TENPC on 499") << "TENPC"
                                      << "499" << 49.9 << 449.1 << "";
        QTest::newRow("TENPC on 450.0") << "TENPC"
                                        << "450.0" << 45.0 << 405.0 << "";
        QTest::newRow("another code") << "SAVE60"
                                      << "500" << 0.0 << 0.0 << "Invalid discount code";
        QTest::newRow("lower case") << "save50"
                                    << "500" << 0.0 << 0.0 << "Invalid discount code";
        QTest::newRow("no code") << ""
                                 << "500" << 0.0 << 0.0 << "Invalid discount code";
        // The code is valid here, so the refusal comes from the price alone.
        QTest::newRow("unreadable price") << "SAVE50"
                                          << "abc" << 0.0 << 0.0 << "Invalid price";
    }
    void discountCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(double, off);
        QFETCH(double, finalPrice);
        QFETCH(QString, failure);
        const auto r = QCoro::waitFor(sl.get<ApplyDiscountCode>()->call({code, u"1001"_s, price}));
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(r), failure);
            return;
        }
        const auto reply = valueOf(r);
        QVERIFY(reply.data);
        QCOMPARE(reply.data->code, std::optional(code));
        // Optionals are compared with the exact ==, so the server's arithmetic must give the very
        // double written in the row. The plain double comparison of carttotal below tolerates tiny
        // rounding differences.
        QCOMPARE(reply.data->price, std::optional(off));
        QCOMPARE(reply.data->finalPrice, std::optional(finalPrice));
        QCOMPARE(reply.carttotal.value().toDouble(), finalPrice);
    }

    // Follows one order through its required sequence: put in the cart, report refused, success
    // recorded by the gateway's callback, report accepted.
    void paymentReportRecorded()
    {
        valueOf(QCoro::waitFor(sl.get<AddCourseToCart>()->call({.videoSeriesId = u"206"_s, .userId = u"1001"_s})));
        // The fields are filled by position. Platform comes before device id here, while the
        // stored report checked below lists device_id first.
        const BuyCourseBody body{u"1001"_s, u"TXN-1"_s, u"2"_s, u"1027"_s, u"windows"_s, u"dev-1"_s, u"SAVE50"_s};
        // Only a transaction that the gateway's callback received as successful is accepted.
        QCOMPARE(failureOf(QCoro::waitFor(sl.get<UpdatePaymentResponse>()->call(body))), u"Transaction not found"_s);
        devserver::paymentRecordSuccess(*fx->server, u"1027"_s, u"TXN-1"_s, u"450.0"_s);
        valueOf(QCoro::waitFor(sl.get<UpdatePaymentResponse>()->call(body)));
        const auto &reports = fx->server->state()["classroom"]["orders"]["1027"]["payment_reports"];
        // One report, not two: the attempt refused above must leave no trace in the order.
        QCOMPARE(reports.size(), size_t(1));
        // Compares the whole dump, so the order of the keys counts as well as their values.
        QCOMPARE(toQString(reports[0].dump()),
                 uR"({"user_id":"1001","transaction_id":"TXN-1","response":"2","order_id":"1027",)"
                 uR"("device_id":"dev-1","platform":"windows","discount_code":"SAVE50"})"_s);
        // The transaction is known by now, so only the order id can cause this refusal, and it has
        // its own message.
        BuyCourseBody unknown = body;
        unknown.orderId = u"4242"_s;
        QCOMPARE(failureOf(QCoro::waitFor(sl.get<UpdatePaymentResponse>()->call(unknown))), u"Order not found"_s);
    }

    // Sends a GET to each listed endpoint and expects 405. A 404 would mean that the path is not
    // known at all, so this also guards the endpoint names.
    void onlyPostIsAnswered()
    {
        for (const char *endpoint : {"getvideo_series", "getgroupbyseries", "getunitbygroup", "gettopicbyunit",
                                     "gettopicvideos", "start_session_url", "get_zoom_credential", "addtocart",
                                     "applydiscount", "getPaymentToken", "buynow_response"}) {
            const Fetched got =
                httpGet(fx->server->baseUrl().resolved(QUrl(u"/v_123_new_api/"_s + QString::fromLatin1(endpoint))));
            QVERIFY2(got.status == 405, endpoint);
        }
    }
};

// Runs the tests on a QCoreApplication, which supplies the event handling that network calls need
// without requiring a display. The .moc include after it is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestClassroomStandin)
#include "tst_classroom_standin.moc"

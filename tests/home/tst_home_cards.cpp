// What the dashboard's course cards, rows and media cards show: the price chip, the coupon's line,
// the tags and their colours, the page a course opens and the link test, each as a table.
#include "core/app_settings/app_settings.h"
#include "core/util/review_launcher.h"
#include "core/util/url_launcher.h"
#include "features/home/presentation/models/home_list_models.h"
#include "features/home/presentation/widgets/cards/home_card_rules.h"

#include <QTest>

using namespace zen;
using namespace zen::home;
using namespace zen::home::cards;

namespace {
using OptText = std::optional<QString>;
using OptTags = std::optional<QList<QString>>;
// Colour of the tags at even places, counted from 0 in the list as received; blue takes the odd
// ones.
const QColor pink(0xFF, 0xA2, 0xE5);
const QColor blue(0x62, 0xCF, 0xF4);

// Remembers what it would open; refuses the addresses the real one refuses, and fails on request.
class FakeLauncher : public UrlLauncher {
public:
    // Filled before the result is given, so an open that fails is recorded too. desktopReview
    // relies on that to show that the page got as far as the launcher.
    QList<QUrl> opened;
    bool failOpen = false;

protected:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return !failOpen;
    }
};
} // namespace

// Needed to use these types as data columns and to fetch them again. They are registered under the
// short aliases, the same names that addColumn and QFETCH use below.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(OptTags)
Q_DECLARE_METATYPE(QList<zen::home::cards::ShownTag>)

class TestHomeCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The chip shows a price just for a finite number above zero; everything else reads "FREE".
    // The number's text is not reformatted, so "499.00" keeps its decimals.
    void priceChip_data()
    {
        QTest::addColumn<OptText>("price");
        QTest::addColumn<QString>("chip");
        QTest::newRow("absent") << OptText() << "FREE";
        QTest::newRow("empty") << OptText("") << "FREE";
        QTest::newRow("0") << OptText("0") << "FREE";
        QTest::newRow("abc") << OptText("abc") << "FREE";
        QTest::newRow("-5") << OptText("-5") << "FREE";
        // "inf" and "nan" are texts that number parsers commonly accept, so a check that parsing
        // worked would not be enough to keep them off the chip.
        QTest::newRow("inf") << OptText("inf") << "FREE";
        QTest::newRow("nan") << OptText("nan") << "FREE";
        QTest::newRow("499") << OptText("499") << "₹ 499/-";
        QTest::newRow("499.00 as received") << OptText("499.00") << "₹ 499.00/-";
    }
    void priceChip()
    {
        QFETCH(OptText, price);
        QFETCH(QString, chip);
        QCOMPARE(priceChipText(price), chip);
        // The QML face reads an absent price as "".
        QCOMPARE(HomeCardRules::priceChipText(price.value_or(QString())), chip);
    }

    // The percent is shown as a whole number: "10.00" gives 10 and "12.5" gives 13, while an
    // absent or unreadable one gives 0. The sentence is built in each case, also without a code
    // name, which then leaves two blanks in a row.
    void discountLine_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<OptText>("percent");
        QTest::addColumn<QString>("line");
        QTest::newRow("percent absent") << OptText("ZEN") << OptText()
                                        << "Apply discount code ZEN for getting 0% discount";
        QTest::newRow("10.00") << OptText("X") << OptText("10.00") << "Apply discount code X for getting 10% discount";
        QTest::newRow("12.5 rounds away from zero")
            << OptText("MOCK") << OptText("12.5") << "Apply discount code MOCK for getting 13% discount";
        QTest::newRow("abc") << OptText("X") << OptText("abc") << "Apply discount code X for getting 0% discount";
        QTest::newRow("name absent") << OptText() << OptText("10") << "Apply discount code  for getting 10% discount";
    }
    void discountLine()
    {
        QFETCH(OptText, name);
        QFETCH(OptText, percent);
        QFETCH(QString, line);
        // The sentence comes in separate runs, so that the name and the percent can be coloured;
        // joined without a separator they must give the full line, blanks included.
        QCOMPARE(discountRuns(name, percent).join(QString()), line);
        QCOMPARE(HomeCardRules::discountSentenceText(name.value_or(QString()), percent.value_or(QString())), line);
    }

    // The name and the percent are green; what the service sends is never read as mark-up.
    void discountSentenceMarkup()
    {
        // The name is itself mark-up here. It must come out escaped and so be shown letter by
        // letter, instead of turning the text bold.
        const QString html = HomeCardRules::discountSentence(QStringLiteral("<b>X</b>"), QStringLiteral("10.00"),
                                                             Qt::black, QColor(0x1B, 0xB7, 0x5D));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;X&lt;/b&gt;")));
        // Twice, once for the name and once for the percent. The case is ignored because only the
        // colour matters, not how its hex digits are written.
        QCOMPARE(html.count(QStringLiteral("#1bb75d"), Qt::CaseInsensitive), 2);
        QVERIFY(!html.contains(QStringLiteral("discount.")));
    }

    void tags_data()
    {
        QTest::addColumn<OptTags>("tags");
        QTest::addColumn<QList<ShownTag>>("card");
        QTest::addColumn<QList<ShownTag>>("row");
        QTest::newRow("absent") << OptTags() << QList<ShownTag>{} << QList<ShownTag>{};
        QTest::newRow("empty list") << OptTags(QList<QString>{}) << QList<ShownTag>{} << QList<ShownTag>{};
        // An empty first tag hides them all, although "A" follows it.
        QTest::newRow("first empty: none") << OptTags({"", "A"}) << QList<ShownTag>{} << QList<ShownTag>{};
        // The colour goes by the place in the received list, not among the tags shown: B is at
        // place 2, which is even, so it is pink like A. The row looks at the first two places, "A"
        // and the empty one, so A is all it shows; it does not move on to B.
        QTest::newRow("A, empty, B: both even")
            << OptTags({"A", "", "B"}) << QList<ShownTag>{{"A", pink}, {"B", pink}} << QList<ShownTag>{{"A", pink}};
        QTest::newRow("A, B, C: the row shows two")
            << OptTags({"A", "B", "C"}) << QList<ShownTag>{{"A", pink}, {"B", blue}, {"C", pink}}
            << QList<ShownTag>{{"A", pink}, {"B", blue}};
    }
    void tags()
    {
        QFETCH(OptTags, tags);
        QFETCH(QList<ShownTag>, card);
        QFETCH(QList<ShownTag>, row);
        QCOMPARE(cardTags(tags), card);
        QCOMPARE(rowTags(tags), row);
        // showsTags must agree with the card's list, so that no empty tag strip is laid out.
        QCOMPARE(showsTags(tags), !card.isEmpty());
    }

    void courseRule_data()
    {
        QTest::addColumn<OptText>("id");
        QTest::addColumn<OptText>("title");
        QTest::addColumn<OptText>("studyType");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("video_series") << OptText("11") << OptText("Live") << OptText("video_series") << "course-detail"
                                      << QStringList{"Live", "11", "video_series"};
        // The study type is compared letter for letter: "Video_Series" opens the other page, and
        // it is passed on as written.
        QTest::newRow("letter case differs") << OptText("11") << OptText("Live") << OptText("Video_Series")
                                             << "series-content-detail" << QStringList{"Live", "11", "Video_Series"};
        QTest::newRow("test_series") << OptText("12") << OptText("Mock") << OptText("test_series")
                                     << "series-content-detail" << QStringList{"Mock", "12", "test_series"};
        // A missing id is sent as "0", while a missing title or study type is sent as an empty
        // text, so the three query values are present in each case.
        QTest::newRow("no id") << OptText() << OptText("T") << OptText("video_series") << "course-detail"
                               << QStringList{"T", "0", "video_series"};
        QTest::newRow("no study type") << OptText("9") << OptText() << OptText() << "series-content-detail"
                                       << QStringList{"", "9", ""};
    }
    void courseRule()
    {
        QFETCH(OptText, id);
        QFETCH(OptText, title);
        QFETCH(OptText, studyType);
        QFETCH(QString, route);
        QFETCH(QStringList, values);
        Course c;
        c.id = id;
        c.title = title;
        c.studyType = studyType;
        const CourseRoute r = courseRoute(c);
        QCOMPARE(r.name, route);
        QCOMPARE(r.query.size(), qsizetype(3));
        QStringList keys, got;
        // The query is a list of pairs with a fixed order. Keys and values are gathered
        // separately, so that a failure shows which of the two went wrong.
        for (const auto &[k, v] : r.query) {
            keys << k;
            got << v;
        }
        QCOMPARE(keys, (QStringList{"title", "series_id", "study_type"}));
        QCOMPARE(got, values);
    }

    void linkTest_data()
    {
        QTest::addColumn<OptText>("link");
        QTest::addColumn<bool>("isLink");
        QTest::addColumn<QString>("videoId");
        QTest::newRow("absent") << OptText() << false << "";
        QTest::newRow("empty") << OptText("") << false << "";
        // A single word is a valid relative address, so it counts as a link and shows the play
        // sign, with no video id to go with it.
        QTest::newRow("a word reads as a relative address") << OptText("word") << true << "";
        QTest::newRow("another site") << OptText("https://www.example.com/timetable") << true << "";
        QTest::newRow("watch") << OptText("https://www.youtube.com/watch?v=ZnvDemo0001") << true << "ZnvDemo0001";
        QTest::newRow("youtu.be") << OptText("https://youtu.be/ZnvClip0002") << true << "ZnvClip0002";
    }
    void linkTest()
    {
        QFETCH(OptText, link);
        QFETCH(bool, isLink);
        QFETCH(QString, videoId);
        Slider s;
        s.link = link;
        s.title = QStringLiteral("t");
        // The slide is wrapped in a QVariant, the form in which QML hands it over, so reading it
        // back out is tested together with the rules.
        const QVariantMap fields = HomeCardRules::slideFields(QVariant::fromValue(s));
        QCOMPARE(fields.value("showsPlay").toBool(), isLink);
        QCOMPARE(fields.value("videoId").toString(), videoId);
        QCOMPARE(fields.value("title").toString(), QStringLiteral("t"));
        // The slide has no description; the reader gets an empty text for it.
        QCOMPARE(fields.value("description").toString(), QString());
    }

    void slideAtStaysInTheList()
    {
        Slider a, b;
        a.id = QStringLiteral("1");
        b.id = QStringLiteral("2");
        const QVariant list = QVariant::fromValue(QList<Slider>{a, b});
        // Places count from 0, so in this list of two, 1 is the last slide. Both 2 and -1 lie
        // outside and give an invalid QVariant, not the nearest slide.
        QCOMPARE(HomeCardRules::slideAt(list, 1).value<Slider>(), b);
        QVERIFY(!HomeCardRules::slideAt(list, 2).isValid());
        QVERIFY(!HomeCardRules::slideAt(list, -1).isValid());
    }

    // The desktop review: the store page for the product, through the launcher; empty settings and
    // a failed or refused launch are errors.
    void desktopReview_data()
    {
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("failOpen");
        QTest::addColumn<QString>("opened"); // empty: the review fails
        QTest::newRow("both set") << "com.zenvaro.app"
                                  << "https://store.example/details" << false
                                  << "https://store.example/details?id=com.zenvaro.app";
        // The page's own query survives: "hl=en" stays, the old id is taken out, and the product's
        // id is added at the end. Two ids in one address would leave the choice to the store.
        QTest::newRow("an id in the page is replaced") << "com.zenvaro.app"
                                                       << "https://store.example/details?id=old&hl=en" << false
                                                       << "https://store.example/details?hl=en&id=com.zenvaro.app";
        QTest::newRow("no product id") << ""
                                       << "https://store.example/details" << false << "";
        QTest::newRow("no page") << "com.zenvaro.app"
                                 << "" << false << "";
        QTest::newRow("the desktop fails") << "com.zenvaro.app"
                                           << "https://store.example/details" << true << "";
        // Nothing is set to fail here; the page's file scheme is what makes the review end in an
        // error.
        QTest::newRow("a refused page") << "com.zenvaro.app"
                                        << "file:///etc/passwd" << false << "";
    }
    void desktopReview()
    {
        QFETCH(QString, productId);
        QFETCH(QString, page);
        QFETCH(bool, failOpen);
        QFETCH(QString, opened);
        // The settings are shared by the whole process, so a copy is kept while the row's values
        // are in place.
        const AppSettings saved = AppSettings::current();
        AppSettings::current().storeProductId = productId;
        AppSettings::current().storePageUrl = page;
        auto launcher = std::make_shared<FakeLauncher>();
        launcher->failOpen = failOpen;
        // The test keeps its own pointer to the launcher, so that it can read the list of opened
        // pages after the review.
        DesktopReviewLauncher review(launcher);
        const auto result = review.requestReview();
        // Restored before the first check, because a failing QCOMPARE returns from the function at
        // once and would leave this row's settings to the tests that follow.
        AppSettings::current() = saved;
        QCOMPARE(result.has_value(), !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(!result.error().isEmpty());
            // When the desktop fails, the page must have reached the launcher exactly once: no
            // silent skip and no second try. For the other failing rows just the error text is
            // checked.
            QVERIFY(!failOpen || launcher->opened.size() == 1);
        } else {
            QCOMPARE(launcher->opened, QList<QUrl>{QUrl(opened)});
        }
    }
};

// An application without a GUI is enough: the rules and QColor work without a window or a display.
QTEST_GUILESS_MAIN(TestHomeCards)
#include "tst_home_cards.moc"

// The classroom's state holders over a repository that answers what each case needs: the failure
// texts of the series list and of each tree level for every kind of failure and for escaped errors,
// the list kept over a failed load, and the requests the holders build.
#include "features/classroom/presentation/bloc/classroom_course/classroom_course_bloc.h"
#include "features/classroom/presentation/bloc/course_content/course_content_levels.h"

#include <QTest>

using namespace zen;
using namespace zen::classroom;

namespace {

// Every outcome a holder may get: a value, a failure of a kind, or an escaped error.
enum class Outcome { Value, Server, Cache, Internet, Unexpected, EscapedConnection, EscapedDecode };

// Turns one outcome into the reply a use case would get. The value is used for Outcome::Value
// alone. The server and cache texts are the ones the test tables expect to see again, while "No
// Internet Connection" and "Odd" must not reach the series list, whose rows expect "Unexpected
// error" for them.
template <typename T>
Result<T> resultOf(Outcome o, T value = {})
{
    switch (o) {
    case Outcome::Value:
        return value;
    case Outcome::Server:
        return Failure(ServerFailure(QStringLiteral("Nothing here yet")));
    case Outcome::Cache:
        return Failure(CacheFailure(QStringLiteral("Cache unreadable")));
    case Outcome::Internet:
        return Failure(InternetFailure(QStringLiteral("No Internet Connection")));
    case Outcome::Unexpected:
        return Failure(UnexpectedFailure(QStringLiteral("Odd")));
    case Outcome::EscapedConnection:
        return EscapedError{EscapedError::Kind::Connection, QStringLiteral("refused")};
    case Outcome::EscapedDecode:
        return EscapedError{EscapedError::Kind::Decode, QStringLiteral("parse error at 3")};
    }
    // Reached only if o holds none of the named outcomes; it gives the function a result on that
    // path too.
    return {};
}

// Answers the list and tree operations with `outcome` and records their bodies; the others fail.
class ScriptedRepository : public ClassroomRepository {
public:
    // Read anew on each call, so a test can load once with Value and then switch the same
    // repository to a failure.
    Outcome outcome = Outcome::Value;
    // The list reply handed out under Outcome::Value; the other outcomes ignore it.
    ClassSeriesListResponse series;
    QList<ClassSeriesListBody> seriesBodies;
    QList<TopicbyunitRequestModel> topicBodies;

    QCoro::Task<Result<ClassSeriesListResponse>> getClassSeriesList(ClassSeriesListBody body) override
    {
        // Recorded before the outcome is applied, so a request that ends in an error can still be
        // checked through last().
        seriesBodies << body;
        co_return resultOf(outcome, series);
    }
    QCoro::Task<Result<FreeCourceResponseModel>> getGroupList(FreeCourceRequestModel) override
    {
        FreeCourceResponseModel r;
        // One record with no field set is enough for a successful load to give exactly one row,
        // which levelTexts counts.
        r.videoGroups = QList<VideoGroups>{VideoGroups{}};
        co_return resultOf(outcome, r);
    }
    QCoro::Task<Result<TopicsResponseModel>> getUnitList(TopicsRequestModel) override
    {
        TopicsResponseModel r;
        r.videoUnits = QList<VideoUnits>{VideoUnits{}};
        co_return resultOf(outcome, r);
    }
    QCoro::Task<Result<TopicbyUnitResponseModel>> getTopicList(TopicbyunitRequestModel body) override
    {
        // Of the three tree operations this one keeps its body, so levelTexts can check the ids
        // that reach the request.
        topicBodies << body;
        TopicbyUnitResponseModel r;
        r.videoTopics = QList<VideoTopics>{VideoTopics{}};
        co_return resultOf(outcome, r);
    }
    // The remaining overrides take no notice of outcome and record nothing; they answer with a
    // default-constructed result.
    QCoro::Task<Result<TopicsVidioResponseModel>> getTopicVideos(TopicsVidioRequestModel) override { co_return {}; }
    QCoro::Task<Result<StartSessionResponse>> startStudentSession(StartSessionBody) override { co_return {}; }
    QCoro::Task<Result<ZoomCredResponse>> getZoomCredentials() override { co_return {}; }
    QCoro::Task<Result<AddToCartResponse>> addToCart(AddToCartBody) override { co_return {}; }
    QCoro::Task<Result<ApplyDiscountResponse>> applyDiscountCode(ApplyDiscountBody) override { co_return {}; }
    QCoro::Task<Result<GeneratePaymentTokenResponse>> generatePaymentToken(GeneratePaymentTokenBody) override
    {
        co_return {};
    }
    QCoro::Task<Result<ComonResponse>> buyCourse(BuyCourseBody) override { co_return {}; }
    QCoro::Task<Result<BuyNowResponse>> buyCourseNow(BuyNowBody) override { co_return {}; }
};

// A successful reply with a single series. The id "201" is fixed because detailQuery expects it as
// series_id; fields other than id and title stay unset.
ClassSeriesListResponse seriesNamed(const QString &title)
{
    ClassSeries s;
    s.id = QStringLiteral("201");
    s.title = title;
    ClassSeriesListResponse r;
    r.data = QList<ClassSeries>{s};
    r.success = true;
    return r;
}

} // namespace

// Needed by addColumn and QFETCH, which carry the outcome as a meta type. The macro specialises a
// Qt template, so it has to stand at global scope, outside the unnamed namespace and before the
// first use.
Q_DECLARE_METATYPE(Outcome)

class TestClassroomHolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nobody is cached here, so the requests name the user "0".
    // The series list: a server's or the cache's message, "Unexpected error" for any other failure
    // and for escaped errors; the list of the last successful load stays.
    void seriesListFailures_data()
    {
        QTest::addColumn<Outcome>("outcome");
        // Plain literals may be streamed into this column, as QTest stores a const char pointer as
        // a QString.
        QTest::addColumn<QString>("message");
        QTest::newRow("server") << Outcome::Server << "Nothing here yet";
        QTest::newRow("cache") << Outcome::Cache << "Cache unreadable";
        // The failure brings its own text, yet the holder shows the general one; only server and
        // cache messages pass through.
        QTest::newRow("internet") << Outcome::Internet << "Unexpected error";
        QTest::newRow("unexpected") << Outcome::Unexpected << "Unexpected error";
        QTest::newRow("escaped connection") << Outcome::EscapedConnection << "Unexpected error";
        QTest::newRow("escaped decode") << Outcome::EscapedDecode << "Unexpected error";
    }
    void seriesListFailures()
    {
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        auto repo = std::make_shared<ScriptedRepository>();
        repo->series = seriesNamed(QStringLiteral("Banking Foundation Combo"));
        // The holder works on the same repository object the test keeps, so changes made to repo
        // later affect its next load.
        ClassroomCourseBloc bloc(std::make_shared<GetClassSeriesList>(repo));
        QCOMPARE(bloc.kind(), int(ClassroomCourseBloc::Kind::ClassroomCourseInitial));
        QCOMPARE(bloc.selectedType(), QStringLiteral("combo"));
        bloc.load(QStringLiteral("11"));
        // The reply arrives through a coroutine, so the state is polled while events are processed
        // instead of being read straight after load().
        QTRY_COMPARE(bloc.kind(), int(ClassroomCourseBloc::Kind::Loaded));

        // Switched only after a successful load, so that there is a row for the failing load to
        // keep.
        repo->outcome = outcome;
        QList<int> kinds;
        QList<QVariantMap> fields;
        // Connected after the first load, so kinds and fields hold just what changeType causes.
        connect(&bloc, &BlocBase::stateEmitted, this, [&](int kind, const QVariantMap &f) {
            kinds << kind;
            fields << f;
        });
        // The type goes to the repository exactly as spelled here; the body check at the end
        // expects the same text.
        bloc.changeType(QStringLiteral("indivisual"), QStringLiteral("11"));
        QTRY_COMPARE(bloc.kind(), int(ClassroomCourseBloc::Kind::Error));
        // The whole sequence is compared, so an extra, missing or reordered state fails the test,
        // not just a wrong final one.
        QCOMPARE(kinds, (QList<int>{int(ClassroomCourseBloc::Kind::TypeChanged),
                                    int(ClassroomCourseBloc::Kind::Loading), int(ClassroomCourseBloc::Kind::Error)}));
        QCOMPARE(fields.last().value(QStringLiteral("message")).toString(), message);
        // The state is Error, but the row from the first load is still there with its title.
        QCOMPARE(bloc.seriesRows().size(), 1);
        QCOMPARE(bloc.seriesRows().first().toMap().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Banking Foundation Combo"));
        QCOMPARE(repo->seriesBodies.last(),
                 (ClassSeriesListBody{QStringLiteral("11"), QStringLiteral("indivisual"), QStringLiteral("0")}));
    }

    // The query of a series' course detail, "0" for a series without id; none for a row out of range.
    void detailQuery()
    {
        auto repo = std::make_shared<ScriptedRepository>();
        repo->series = seriesNamed(QStringLiteral("Free Reasoning Starter"));
        ClassSeries anonymous;
        // Row 1 is a series without id and title. Appending through data works because seriesNamed
        // has already filled the optional list.
        repo->series.data->append(anonymous);
        ClassroomCourseBloc bloc(std::make_shared<GetClassSeriesList>(repo));
        // Before a load there are no rows, so even index 0 is out of range and gives an empty
        // query.
        QCOMPARE(bloc.detailQuery(0), QVariantList());
        bloc.load(QString());
        QTRY_COMPARE(bloc.kind(), int(ClassroomCourseBloc::Kind::Loaded));
        QCOMPARE(repo->seriesBodies.last().catid, QString());
        // Builds one key and value entry. Wrapping the inner list in a QVariant keeps it a single
        // element of the outer list, so the query is a list of pairs in a fixed order.
        const auto pair = [](const char *k, const QString &v) {
            return QVariant(QVariantList{QString::fromLatin1(k), v});
        };
        QCOMPARE(bloc.detailQuery(0), (QVariantList{pair("title", QStringLiteral("Free Reasoning Starter")),
                                                    pair("series_id", QStringLiteral("201")),
                                                    pair("study_type", QStringLiteral("video_series"))}));
        // The missing title becomes an empty text while the missing id becomes "0"; study_type is
        // the same for both rows.
        QCOMPARE(bloc.detailQuery(1), (QVariantList{pair("title", QString()), pair("series_id", QStringLiteral("0")),
                                                    pair("study_type", QStringLiteral("video_series"))}));
        // Two rows are loaded, so index 2 is the first one past the end.
        QCOMPARE(bloc.detailQuery(2), QVariantList());
    }

    // Each tree level's text for every outcome.
    void levelTexts_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("text");
        // Groups and units share their texts: a server's message is shown, other failures and the
        // escaped error get the general text. The loop makes five rows for each level.
        for (const char *level : {"groups", "units"}) {
            QTest::addRow("%s, server", level) << level << Outcome::Server << "Nothing here yet";
            QTest::addRow("%s, cache", level) << level << Outcome::Cache << "Unexpected error occurred";
            QTest::addRow("%s, internet", level) << level << Outcome::Internet << "Unexpected error occurred";
            QTest::addRow("%s, escaped", level) << level << Outcome::EscapedConnection << "Unexpected error occurred";
            QTest::addRow("%s, value", level) << level << Outcome::Value << "";
        }
        // Topics don't show the server's message. They tell a returned failure ("Error loading
        // topics") from an escaped error ("Failed to load topics") instead.
        QTest::newRow("topics, server") << "topics" << Outcome::Server << "Error loading topics";
        QTest::newRow("topics, cache") << "topics" << Outcome::Cache << "Error loading topics";
        QTest::newRow("topics, internet") << "topics" << Outcome::Internet << "Error loading topics";
        QTest::newRow("topics, escaped connection")
            << "topics" << Outcome::EscapedConnection << "Failed to load topics";
        QTest::newRow("topics, escaped decode") << "topics" << Outcome::EscapedDecode << "Failed to load topics";
        QTest::newRow("topics, value") << "topics" << Outcome::Value << "";
    }
    void levelTexts()
    {
        QFETCH(QString, level);
        QFETCH(Outcome, outcome);
        QFETCH(QString, text);
        auto repo = std::make_shared<ScriptedRepository>();
        repo->outcome = outcome;
        // Held by the base class, so one set of checks serves the three levels whatever holder was
        // built.
        std::unique_ptr<series::ContentLevelBloc> bloc;
        // The text before the first fetch; the topics level replaces it with its own below.
        QString initial = QStringLiteral("No data available");
        if (level == QLatin1String("groups")) {
            bloc = std::make_unique<FreeCourseBloc>(std::make_shared<GetGroupList>(repo));
        } else if (level == QLatin1String("units")) {
            bloc = std::make_unique<TopicsBloc>(std::make_shared<GetUnitList>(repo));
        } else {
            bloc = std::make_unique<TopicUnitBloc>(std::make_shared<GetTopicList>(repo));
            initial = QStringLiteral("No topics available");
        }
        QCOMPARE(bloc->text(), initial);
        // The same arguments go to every level: a series id that is present but empty, a group id,
        // and no unit id.
        bloc->fetch({{QStringLiteral("seriesId"), QString()}, {QStringLiteral("groupId"), QStringLiteral("301")}});
        const auto expected = outcome == Outcome::Value ? series::ContentLevelBloc::Phase::Loaded
                                                        : series::ContentLevelBloc::Phase::Error;
        QTRY_COMPARE(bloc->phase(), expected);
        QCOMPARE(bloc->text(), text);
        // A failed first fetch leaves no rows, a successful one shows the single record the
        // repository scripted.
        QCOMPARE(bloc->rows().size(), outcome == Outcome::Value ? 1 : 0);
        if (level == QLatin1String("topics")) // an empty series id stays empty, a missing unit id is "0"
            QCOMPARE(repo->topicBodies.last(),
                     (TopicbyunitRequestModel{QString(), QStringLiteral("301"), QStringLiteral("0")}));
    }

    // A row's count as the service sent it; the count of a row without one; the dividers.
    void rowCounts()
    {
        // Calls the levels' static functions on bare records, so no holder or repository takes
        // part.
        VideoGroups g;
        QCOMPARE(free_course::GroupLevel::value(g), QStringLiteral("1"));
        g.count = JsonNumber::integer(4);
        QCOMPARE(free_course::GroupLevel::value(g), QStringLiteral("4"));
        // The same amount as above, but a real keeps its fraction in the text: integer 4 gives "4"
        // and real 4.0 gives "4.0".
        g.count = JsonNumber::real(4.0);
        QCOMPARE(free_course::GroupLevel::value(g), QStringLiteral("4.0"));
        VideoUnits u;
        QCOMPARE(topics::UnitLevel::value(u), QStringLiteral("1"));
        u.count = JsonNumber::real(2.5);
        QCOMPARE(topics::UnitLevel::value(u), QStringLiteral("2.5"));
        // A topic without a count shows "0", where a group or a unit without one shows "1".
        VideoTopics t;
        QCOMPARE(topic_unit::TopicLevel::value(t), QStringLiteral("0"));
        QVERIFY(!free_course::GroupLevel::dividers);
        QVERIFY(topics::UnitLevel::dividers);
        QVERIFY(topic_unit::TopicLevel::dividers);
    }
};

// QTRY_COMPARE processes events while it waits, so the tests run under the application object this
// macro creates.
QTEST_MAIN(TestClassroomHolders)
#include "tst_classroom_holders.moc"

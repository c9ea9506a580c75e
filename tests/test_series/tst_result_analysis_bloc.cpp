// The result screen's holder over the in-process stand-in: the report of an attempt and the ways it
// fails, the tab and page it keeps, and the feedback (sent as typed, once at a time).
#include "features/online_test_series/presentation/bloc/result_analysis/result_analysis_bloc.h"
#include "series_test_support.h"
#include "service_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace zen;
using zen::series::ResultAnalysisBloc;
using zen::test::ServiceFixture;
using Kind = ResultAnalysisBloc::Kind;

using zen::test::Asha;

namespace {

bool settled(const ResultAnalysisBloc &b)
{
    return b.stateKind() != Kind::Loading && b.stateKind() != Kind::ResultAnalysisInitial;
}

} // namespace

class TestResultAnalysisBloc : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

    std::shared_ptr<ResultAnalysisBloc> make(bool signedIn = true)
    {
        if (signedIn)
            fx->prefs->setString("CACHED_USER", QString::fromLatin1(Asha));
        return sl.get<ResultAnalysisBloc>();
    }
    int requests(const QString &endpoint) const
    {
        int n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint;
        return n;
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<ServiceFixture>(3000);
        QVERIFY(fx->server->baseUrl().port() > 0);
    }
    void cleanup() { fx.reset(); }

    void madeAnewPerRoute()
    {
        const auto a = make();
        const auto b = make();
        QVERIFY(a != b);
        QCOMPARE(a->stateKind(), Kind::ResultAnalysisInitial);
        QCOMPARE(a->currentPageValue(), 0);
        QVERIFY(a->currentPage.hasValue());
        QVERIFY(!a->currentTab.hasValue());
        QVERIFY(!a->hasReport());
        QCOMPARE(a->userPhone(), QString("5550101001"));
    }

    void viewReport_data()
    {
        QTest::addColumn<QString>("resultId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: the stand-in's own answer
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message"); // the Error's text
        QTest::addColumn<QString>("score");   // the Result tab's score when loaded
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<int>("explanations");

        QTest::newRow("her own attempt") << "5001" << 200 << QByteArray() << true << ""
                                         << "7/16" << true << 8;
        QTest::newRow("another student's attempt")
            << "5004" << 200 << QByteArray() << false << "No report found for this attempt."
            << "" << false << 0;
        QTest::newRow("unknown attempt") << "7777" << 200 << QByteArray() << false
                                         << "No report found for this attempt."
                                         << "" << false << 0;
        QTest::newRow("500") << "5001" << 500 << QByteArray() << false << "Server Failure"
                             << "" << false << 0;
        QTest::newRow("success alone") << "5001" << 200 << QByteArray(R"({"Success":true})") << true << ""
                                       << "0/0" << false << 0;
        QTest::newRow("empty result list")
            << "5001" << 200 << QByteArray(R"({"Success":true,"result":[],"examExplanation":[]})") << true << ""
            << "0/0" << false << 0;
        QTest::newRow("two results, the first counts")
            << "5001" << 200
            << QByteArray(R"({"Success":true,"result":[{"id":1,"obtainMarks":"5.5","totalMarks":10},)"
                          R"({"id":2,"obtainMarks":"9","totalMarks":10}]})")
            << true << ""
            << "5/10" << true << 0;
        QTest::newRow("declined without a message")
            << "5001" << 200 << QByteArray(R"({"Success":false})") << false << "Server Failure"
            << "" << false << 0;
        QTest::newRow("declined with a message")
            << "5001" << 200 << QByteArray(R"({"Success":false,"Message":"x"})") << false << "x"
            << "" << false << 0;
        QTest::newRow("a fraction for an integer")
            << "5001" << 200 << QByteArray(R"({"Success":true,"result":[{"id":7.5}]})") << false << "Unexpected error"
            << "" << false << 0;
        QTest::newRow("a text for an integer")
            << "5001" << 200 << QByteArray(R"({"Success":true,"result":[{"totalMarks":"10"}]})") << false
            << "Unexpected error"
            << "" << false << 0;
        QTest::newRow("a number for a text")
            << "5001" << 200 << QByteArray(R"({"Success":true,"result":[{"obtainMarks":5}]})") << false
            << "Unexpected error"
            << "" << false << 0;
        QTest::newRow("not an object") << "5001" << 200 << QByteArray("[1]") << false << "Unexpected error"
                                       << "" << false << 0;
        QTest::newRow("keys in the writer's order")
            << "5001" << 200
            << QByteArray(R"({"result":[{"id":3,"totalMarks":10,"obtainMarks":"3.5"}],"Success":true,"Message":"ok"})")
            << true << ""
            << "3/10" << true << 0;
        QTest::newRow("keys in reverse order")
            << "5001" << 200
            << QByteArray(R"({"Message":"ok","Success":true,"result":[{"obtainMarks":"3.5","totalMarks":10,"id":3}]})")
            << true << ""
            << "3/10" << true << 0;
    }
    void viewReport()
    {
        QFETCH(QString, resultId);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        QFETCH(QString, score);
        QFETCH(bool, hasResult);
        QFETCH(int, explanations);
        if (status != 200 || !body.isEmpty())
            fx->server->setOverride("viewreport",
                                    {status, body.isEmpty() ? std::nullopt : std::optional<QByteArray>(body), 0});
        const auto b = make();
        QSignalSpy emitted(b.get(), &zen::BlocBase::stateEmitted);
        b->loadExamResult(QString("9001"), resultId);
        QCOMPARE(b->stateKind(), Kind::Loading);
        QTRY_VERIFY(settled(*b));
        const auto sent = fx->lastRequest("viewreport");
        QCOMPARE(sent.body, QByteArray("quizid=9001&userid=1001&result_id=") + resultId.toUtf8());
        QCOMPARE(emitted.size(), 2);
        if (!loaded) {
            QCOMPARE(b->stateKind(), Kind::Error);
            QCOMPARE(b->fields().value("message").toString(), message);
            QVERIFY(!b->hasReport());
            QVERIFY(!b->currentTab.hasValue());
            return;
        }
        QCOMPARE(b->stateKind(), Kind::ExamResultLoaded);
        QVERIFY(b->hasReport());
        QCOMPARE(b->currentTab.value(), std::optional<int>(0));
        QCOMPARE(b->hasResult(), hasResult);
        QCOMPARE(b->figures().value("score").toString(), score);
        QCOMPARE(b->explanationCount(), explanations);
    }

    void ownAttemptFigures()
    {
        const auto b = make();
        b->loadExamResult(QString("9001"), QString("5001"));
        QTRY_VERIFY(settled(*b));
        QCOMPARE(b->stateKind(), Kind::ExamResultLoaded);
        const QVariantMap f = b->figures();
        QCOMPARE(f.value("correct").toString(), QString("4"));
        QCOMPARE(f.value("wrong").toString(), QString("2"));
        QCOMPARE(f.value("notAnswered").toString(), QString("2"));
        QCOMPARE(f.value("rank").toString(), QString("2"));
        QCOMPARE(f.value("candidates").toString(), QString("3"));
        QCOMPARE(f.value("topper").toString(), QString("14"));
        QCOMPARE(b->examName(), QString("Reasoning Practice Set 1"));
        QVERIFY(b->youtubeUrl().contains("ZenvaroRev1"));
        QVERIFY(b->videoUrl().startsWith(fx->server->baseUrl().toString()));
        QCOMPARE(b->analysisRows().size(), 4);
        QCOMPARE(b->analysisRows().at(3).toMap().value("attempt").toString(), QString("0"));
        QVERIFY(b->solutionAt(-1).isEmpty());
        QVERIFY(b->solutionAt(8).isEmpty());
        QCOMPARE(b->solutionAt(1).value("yourAnswer").toString(), QString("A, C"));
    }

    void absentIdsAndNobodySendZeros()
    {
        const auto b = make(false);
        b->loadExamResult(QVariant(), QVariant::fromValue(nullptr));
        QTRY_VERIFY(settled(*b));
        QCOMPARE(fx->lastRequest("viewreport").body, QByteArray("quizid=0&userid=0&result_id=0"));
        QCOMPARE(b->userPhone(), QString());
    }

    void latestLoadWins()
    {
        const auto b = make();
        fx->server->setOverride(
            "viewreport",
            {200, QByteArray(R"({"Success":true,"Examname":"old","result":[{"obtainMarks":"1","totalMarks":2}]})"), 600,
             1});
        b->loadExamResult(QString("9001"), QString("5001"));
        QTRY_COMPARE(requests("viewreport"), 1);
        b->loadExamResult(QString("9001"), QString("5001"));
        QTRY_VERIFY(settled(*b));
        QCOMPARE(b->examName(), QString("Reasoning Practice Set 1"));
        QTest::qWait(900); // the slow first answer arrives and is dropped
        QCOMPARE(b->examName(), QString("Reasoning Practice Set 1"));
        QCOMPARE(b->reportSerial(), 1);
    }

    void newReportShowsResultTabAndKeepsPage()
    {
        const auto b = make();
        b->loadExamResult(QString("9001"), QString("5001"));
        QTRY_COMPARE(b->stateKind(), Kind::ExamResultLoaded);
        QSignalSpy emitted(b.get(), &zen::BlocBase::stateEmitted);
        b->changeTab(2);
        b->changePage(5);
        QCOMPARE(emitted.size(), 0); // neither emits a state
        QCOMPARE(b->currentTabValue(), 2);
        QCOMPARE(b->currentPageValue(), 5);
        b->changeTab(1);
        QCOMPARE(b->currentTabValue(), 1);
        b->loadExamResult(QString("9001"), QString("5001"));
        QTRY_COMPARE(emitted.size(), 2);
        QCOMPARE(b->stateKind(), Kind::ExamResultLoaded);
        QCOMPARE(b->currentTabValue(), 0);
        QCOMPARE(b->currentPageValue(), 5);
        QCOMPARE(b->reportSerial(), 2);
    }

    void unsentEvents()
    {
        const auto b = make();
        b->add(zen::series::result_analysis::LoadExamResultByData{});
        QCOMPARE(b->stateKind(), Kind::ResultAnalysisInitial);
        b->add(zen::series::result_analysis::CacheFile{});
        QCOMPARE(b->stateKind(), Kind::Loading);
    }

    void feedback_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("as typed") << "  Good test  " << 200 << true << int(Kind::FeedbackSubmited) << "";
        QTest::newRow("blanks only") << "   " << 200 << true << int(Kind::FeedbackSubmited) << "";
        QTest::newRow("empty sends nothing") << "" << 200 << false << int(Kind::ResultAnalysisInitial) << "";
        QTest::newRow("500") << "ok" << 500 << true << int(Kind::Error) << "Server Failure";
    }
    void feedback()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(bool, sent);
        QFETCH(int, kind);
        QFETCH(QString, message);
        if (status != 200)
            fx->server->setOverride("submitfeedback", {status, std::nullopt, 0});
        const auto b = make();
        QCOMPARE(b->submitFeedback("9001", text), sent);
        if (sent)
            QTRY_VERIFY(settled(*b));
        QCOMPARE(int(b->stateKind()), kind);
        QCOMPARE(requests("submitfeedback"), sent ? 1 : 0);
        if (!sent)
            return;
        const auto r = fx->lastRequest("submitfeedback");
        QCOMPARE(r.value("userid"), QString("1001"));
        QCOMPARE(r.value("quizid"), QString("9001"));
        QCOMPARE(r.value("feedback"), text);
        QCOMPARE(r.form.at(0).first, QString("userid"));
        QCOMPARE(r.form.at(2).first, QString("feedback"));
        if (kind == int(Kind::Error))
            QCOMPARE(b->fields().value("message").toString(), message);
    }

    void feedbackOnceAtATime()
    {
        const auto b = make();
        fx->server->setOverride("submitfeedback", {200, std::nullopt, 400, 1});
        QVERIFY(b->submitFeedback("9001", "twice"));
        QVERIFY(!b->submitFeedback("9001", "twice"));
        QTRY_COMPARE(b->stateKind(), Kind::FeedbackSubmited);
        QCOMPARE(requests("submitfeedback"), 1);
        // Busy for the dialog's step after the answer, then the next one goes.
        QVERIFY(!b->submitFeedback("9001", "again"));
        QTRY_VERIFY(!b->isBusy());
        QVERIFY(b->submitFeedback("9001", "again"));
        QTRY_COMPARE(requests("submitfeedback"), 2);
    }

    void failedFeedbackKeepsReport()
    {
        const auto b = make();
        b->loadExamResult(QString("9001"), QString("5001"));
        QTRY_COMPARE(b->stateKind(), Kind::ExamResultLoaded);
        fx->server->setOverride("submitfeedback", {500, std::nullopt, 0, 1});
        QVERIFY(b->submitFeedback("9001", "x"));
        QTRY_COMPARE(b->stateKind(), Kind::Error);
        QVERIFY(b->hasReport());
        QCOMPARE(b->figures().value("score").toString(), QString("7/16"));
        // The same text again goes again.
        QVERIFY(b->submitFeedback("9001", "x"));
        QTRY_COMPARE(b->stateKind(), Kind::FeedbackSubmited);
        QCOMPARE(requests("submitfeedback"), 2);
    }

    void closedHolderDropsAnswers()
    {
        const auto b = make();
        fx->server->setOverride("viewreport", {200, std::nullopt, 300, 1});
        b->loadExamResult(QString("9001"), QString("5001"));
        b->close();
        QTest::qWait(600);
        QVERIFY(!b->hasReport());
        QVERIFY(!b->submitFeedback("9001", "late"));
    }
};

QTEST_GUILESS_MAIN(TestResultAnalysisBloc)
#include "tst_result_analysis_bloc.moc"

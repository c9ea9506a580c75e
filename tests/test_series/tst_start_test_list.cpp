// The start-test list without a screen: the holder against use cases that answer what the test says,
// the list's own refresh on a clock the test moves, the card texts and the instructions' holder.
#include "core/clock/manual_clock.h"
#include "core/di/service_locator.h"
#include "core/prefs/preferences_store.h"
#include "fake_calls.h"
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_bloc.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"
#include "features/online_test_series/presentation/widgets/start_test/start_test_body_controller.h"
#include "features/online_test_series/presentation/widgets/start_test/start_test_list_model.h"
#include "support/log_capture.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace zen::series;
using namespace zen::series::start_test;
using seriestest::FakeCall;

namespace {

using TestsFake = FakeCall<StartTestResponseModel, StartTestRequestModel>;
using FiguresFake = FakeCall<ExamInstructionResponseModel, ExamInstructionRequestModel>;

// An answer with one test per title, each titled after the request's type.
StartTestResponseModel answerFor(const StartTestRequestModel &r, int tests = 1)
{
    // The ids run from 9000 and a title joins the type to the index, so the first test for "live"
    // is "live0". Tests read the title to tell which request an answer came from.
    StartTestResponseModel m;
    m.success = true;
    QList<StartData> list;
    for (int i = 0; i < tests; ++i) {
        StartData d;
        d.id = QString::number(9000 + i);
        d.title = r.examType + QString::number(i);
        list.push_back(d);
    }
    // Assigned even when no test was made: zero tests give a present but empty list, which the
    // holder treats differently from no list at all.
    m.data = list;
    return m;
}

// Takes an int because stateEmitted passes the kind as one. A number outside the enum has no key
// and gives an empty string.
QString listKindName(int kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<StartTestBloc::Kind>().valueToKey(kind));
}

// A null pointer stands for a field the server left out. An empty literal would still give a
// present, empty string.
std::optional<QString> opt(const char *text)
{
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around every run, including each
// row of a _data slot. No test sees calls, states or preferences left by another.
class TestStartTestList : public QObject {
    Q_OBJECT

    std::shared_ptr<ManualClock> clock;
    // Shared with the service locator, so a test can change the stored user after registration and
    // before a body is made.
    std::shared_ptr<MemoryPreferencesStore> prefs;
    // Shared with the holder: a test swaps answer or sets hold here, and the holder's next request
    // meets the change.
    std::shared_ptr<TestsFake> tests;
    // The bodies borrow this as a raw pointer. They are locals of the test functions, so they are
    // gone before cleanup resets it.
    std::unique_ptr<StartTestBloc> bloc;
    // The emitted states in order, each as its kind's name, with ":" and the message added when
    // the state carries one, as in "StartTestError:No tests".
    QStringList seen;

    // Builds the body by hand in place of a QML engine. The ids have to be set before
    // componentComplete, as the body's first request carries them. On return one request has
    // already been recorded.
    std::unique_ptr<StartTestBodyController> makeBody()
    {
        auto body = std::make_unique<StartTestBodyController>();
        body->setBloc(bloc.get());
        body->setProperty("seriesId", "101");
        body->setProperty("groupId", "11");
        body->setProperty("unitId", "111");
        body->setProperty("topicId", "1111");
        body->classBegin();
        body->componentComplete();
        return body;
    }

private Q_SLOTS:
    void init()
    {
        clock = std::make_shared<ManualClock>();
        prefs = std::make_shared<MemoryPreferencesStore>();
        // The id in this entry is what requests carry as userId, here "1001". A test for nobody
        // signed in removes or damages the entry before making a body.
        prefs->setString("CACHED_USER", R"({"id":"1001","name":"Asha"})");
        sl.reset();
        sl.registerInstance<PreferencesStore>(prefs);
        sl.registerInstance<Clock>(clock);
        // The default answer is one test per request. With hold left off, it needs no release
        // call.
        tests = std::make_shared<TestsFake>([](const StartTestRequestModel &r) { return zen::Result(answerFor(r)); });
        bloc = std::make_unique<StartTestBloc>(tests);
        seen.clear();
        // Connected before any request is made, so the first StartTestLoading is recorded too.
        connect(bloc.get(), &BlocBase::stateEmitted, this, [this](int kind, const QVariantMap &f) {
            seen << listKindName(kind) + (f.contains("message") ? ":" + f.value("message").toString() : QString());
        });
    }
    void cleanup()
    {
        // The holder goes first, while the clock and the preferences are still registered. Qt Test
        // calls cleanup after a failed test as well, so the locator is emptied either way.
        bloc.reset();
        sl.reset();
    }

    void startsWithRegular()
    {
        QCOMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestInitial);
        QCOMPARE(*bloc->examType.value(), QString("regular"));
        // The type has a value from the start, but the list has none until a request is answered.
        // "No value yet" is a different case from a value that holds no list.
        QVERIFY(!bloc->tests.hasValue());
        QVERIFY(!bloc->isFetching());
    }

    void loadingOnlyWithoutAList()
    {
        auto body = makeBody();
        QCOMPARE(tests->calls.size(), 1);
        // In order: the type, topic 1111, group 11, unit 111, series 101 and the cached user 1001.
        // The ids differ in length, so two swapped fields would show up here.
        QCOMPARE(tests->calls.first(), (StartTestRequestModel{"regular", "1111", "11", "111", "101", "1001"}));
        // QTRY_COMPARE runs the event loop while it polls, so the check holds whether the answer
        // is applied at once or a little later.
        QTRY_COMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestLoaded);
        // A refresh with a list shown emits nothing new: StartTestLoaded again is the same state.
        body->fetchData();
        QCOMPARE(tests->calls.size(), 2);
        // An empty answer is a list too.
        tests->answer = [](const StartTestRequestModel &r) { return zen::Result(answerFor(r, 0)); };
        body->fetchData();
        // The second request after the empty answer is the one that counts: if an empty list were
        // taken for no list, it would add another StartTestLoading to seen.
        body->fetchData();
        QCOMPARE(seen, QStringList({"StartTestLoading", "StartTestLoaded"}));
        QCOMPARE(body->tests()->rowCount(), 0);

        // A failure empties the list; the next request shows the loading layer again.
        tests->answer = [](const StartTestRequestModel &) {
            return zen::Result<StartTestResponseModel>(ServerFailure("No tests"));
        };
        body->fetchData();
        // Two levels are checked: the subject has a value, and that value is an absent list. The
        // check doesn't wait, so the failure has to be applied by the time fetchData returns.
        QVERIFY(bloc->tests.hasValue() && !*bloc->tests.value());
        body->fetchData();
        // Six requests leave five entries. The first gives loading and loaded, the next three
        // nothing, the fifth its error, and the sixth loading and the error again. The repeated
        // error is emitted because StartTestLoading came between.
        QCOMPARE(seen, QStringList({"StartTestLoading", "StartTestLoaded", "StartTestError:No tests",
                                    "StartTestLoading", "StartTestError:No tests"}));
    }

    // An escaped error over a shown list keeps the list and the state; the fault is held until a
    // request is answered. With no list shown it empties as a failure does, so the student is told.
    void escapedErrorsKeepTheList_data()
    {
        // The kind travels as an int and is cast back when the error is built. A lost connection
        // and a time-out share one text.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("no connection") << int(EscapedError::Kind::Connection) << "No Internet Connection";
        QTest::newRow("time-out") << int(EscapedError::Kind::Timeout) << "No Internet Connection";
        QTest::newRow("mistyped answer") << int(EscapedError::Kind::Decode) << "Unexpected error";
    }
    void escapedErrorsKeepTheList()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        auto body = makeBody();
        QTRY_COMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestLoaded);
        QCOMPARE(body->tests()->rowCount(), 1);
        // Set up after the first list has loaded, so the counts below cover just the faults raised
        // and ended by the refreshes.
        QSignalSpy faults(bloc.get(), &StartTestBloc::refreshFaultChanged);
        // The kind is captured by value because the closure is stored in the fake and called
        // later, here for three separate requests.
        const auto escaped = [kind](const StartTestRequestModel &) {
            return zen::Result<StartTestResponseModel>(EscapedError{EscapedError::Kind(kind), "parser says no"});
        };
        tests->answer = escaped;
        body->fetchData();
        body->fetchData();
        QCOMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestLoaded);
        QCOMPARE(seen, QStringList({"StartTestLoading", "StartTestLoaded"}));
        QCOMPARE(body->tests()->rowCount(), 1);
        // The fault is the student's text for the kind. The error's own detail, "parser says no",
        // doesn't appear in it.
        QCOMPARE(bloc->refreshFault(), text);
        // Two refreshes failed with the same text, so the signal came once: it reports a change of
        // the fault, not each failed request.
        QCOMPARE(faults.size(), 1);

        // An answer ends the fault.
        tests->answer = [](const StartTestRequestModel &r) { return zen::Result(answerFor(r, 2)); };
        body->fetchData();
        QCOMPARE(bloc->refreshFault(), QString());
        // The second signal is the fault going back to empty.
        QCOMPARE(faults.size(), 2);
        QCOMPARE(body->tests()->rowCount(), 2);

        // After a failure no list is shown: an escaped error then empties and tells.
        tests->answer = [](const StartTestRequestModel &) {
            return zen::Result<StartTestResponseModel>(ServerFailure("No tests"));
        };
        body->fetchData();
        tests->answer = escaped;
        body->fetchData();
        // The same error that left the list alone above now moves the state to StartTestError,
        // because the failure before it had taken the list away.
        QCOMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestError);
        QCOMPARE(bloc->fields().value("message").toString(), text);
        QCOMPARE(body->tests()->rowCount(), 0);
        QVERIFY(!*bloc->tests.value());
        // The text went into the error state, so it isn't held as a refresh fault as well.
        QCOMPARE(bloc->refreshFault(), QString());
    }

    void changeTypeFetchesThatType()
    {
        auto body = makeBody();
        QSignalSpy types(bloc.get(), &StartTestBloc::examTypeChanged);
        body->changeType("live");
        QCOMPARE(*bloc->examType.value(), QString("live"));
        QCOMPARE(tests->calls.last().examType, QString("live"));
        body->changeType("live"); // the selected tab asks again
        // The body's first request, the switch to "live" and the repeated tap make three: choosing
        // the selected tab again still fetches.
        QCOMPARE(tests->calls.size(), 3);
        // examTypeChanged comes for the repeated choice too, although the value stays "live".
        QCOMPARE(types.size(), 2);
        // The refresh asks for the type last chosen.
        clock->advance(StartTestBodyController::RefreshIntervalMs);
        QCOMPARE(tests->calls.size(), 4);
        QCOMPARE(tests->calls.last().examType, QString("live"));
        QCOMPARE(body->tests()->cards().first().title, QString("live0"));
    }

    // Only the latest request's answer is applied: the old type's list never comes back.
    void latestRequestWins()
    {
        // Set before the body is made, so that its first request is held as well: index 0 is then
        // the first type's request and index 1 the "live" one.
        tests->hold = true;
        auto body = makeBody();
        body->changeType("live");
        QCOMPARE(tests->heldCount(), 2);
        QVERIFY(bloc->isFetching());
        // The answers are released in reverse order, the newer one first, to make the older one
        // arrive late.
        tests->release(1);
        QTRY_COMPARE(body->tests()->rowCount(), 1);
        QCOMPARE(body->tests()->cards().first().title, QString("live0"));
        // Fetching is over once the latest request is answered, even though request 0 is still
        // waiting.
        QVERIFY(!bloc->isFetching());
        tests->release(0); // the practice list, late
        // Gives a wrongly applied late answer its chance to reach the list. Without this turn of
        // the event loop the next check could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(body->tests()->cards().first().title, QString("live0"));
        // The type change while loading added no second StartTestLoading, and the late answer
        // added no state.
        QCOMPARE(seen, QStringList({"StartTestLoading", "StartTestLoaded"}));
    }

    void refreshSkipsWhileInFlight()
    {
        tests->hold = true;
        auto body = makeBody();
        QCOMPARE(tests->calls.size(), 1);
        // One millisecond short of the interval, so together with the next step it pins the first
        // tick at 5000.
        clock->advance(4999);
        QCOMPARE(tests->calls.size(), 1);
        clock->advance(1); // the first tick: the first request is still unanswered
        QCOMPARE(tests->calls.size(), 1);
        // Passes the ticks at 10000 and 15000. They are dropped, not saved up: after the release,
        // one more interval brings one request, not three.
        clock->advance(10000);
        QCOMPARE(tests->calls.size(), 1);
        tests->release(0);
        QTRY_VERIFY(!bloc->isFetching());
        clock->advance(5000);
        // Hold is still on, so this request stays unanswered and the two that follow are made
        // while it is in flight.
        QCOMPARE(tests->calls.size(), 2);
        // A tab tap and the return from the instructions always ask.
        body->changeType("live");
        QCOMPARE(tests->calls.size(), 3);
        body->returnedFromInstructions(QVariant());
        QCOMPARE(tests->calls.size(), 4);
        QCOMPARE(tests->calls.last().examType, QString("live"));
        // Index 3 is the fourth and latest request. Answering it ends the fetching, though 1 and 2
        // are still held, and that lets the ticks ask again.
        tests->release(3);
        QTRY_VERIFY(!bloc->isFetching());
        tests->hold = false;
        for (int i = 0; i < 4; ++i)
            clock->advance(5000);
        // Four requests so far and one for each of the four ticks, now that answers are no longer
        // held: 4 + 4 = 8.
        QCOMPARE(tests->calls.size(), 8);
    }

    void refreshEndsWithTheBody()
    {
        auto body = makeBody();
        clock->advance(5000);
        QCOMPARE(tests->calls.size(), 2);
        body.reset();
        // The body must disarm its timer when it is destroyed. A timer left on the shared clock
        // would fire into a deleted object.
        QCOMPARE(clock->armedCount(), 0);
        // Twelve intervals' worth of time, with the holder still open, so a missing request can be
        // put down to the body's end.
        clock->advance(60000);
        QCOMPARE(tests->calls.size(), 2);
    }

    void refreshEndsWithTheHolder()
    {
        auto body = makeBody();
        // The body stays alive here, so this shows that a closed holder stops the ticks and also
        // the direct calls made below.
        bloc->close();
        clock->advance(60000);
        QCOMPARE(tests->calls.size(), 1);
        body->fetchData();
        body->changeType("live");
        QCOMPARE(tests->calls.size(), 1);
    }

    void nobodySignedIn()
    {
        // Done before the body is made, so its first request already finds no user and falls back
        // to "0".
        prefs->remove("CACHED_USER");
        auto body = makeBody();
        QCOMPARE(tests->calls.first().userId, QString("0"));
        // A damaged entry is nobody too.
        prefs->setString("CACHED_USER", "{not json");
        // The capture is in place before the second body reads the damaged entry.
        zentest::LogCapture logs;
        auto second = makeBody();
        QCOMPARE(tests->calls.last().userId, QString("0"));
    }

    void navigatorResultIsLogged()
    {
        auto body = makeBody();
        zentest::LogCapture logs;
        body->returnedFromInstructions(QVariant());
        // An invalid QVariant, which is what a return without a result amounts to here, is logged
        // as "null". The return also fetches, hence two calls.
        QVERIFY(logs.contains("Navigator Result: null"));
        QCOMPARE(tests->calls.size(), 2);
    }

    void closeOrder()
    {
        QStringList order;
        connect(&bloc->examType, &SubjectSignals::closed, this, [&] { order << "examType"; });
        connect(&bloc->tests, &SubjectSignals::closed, this, [&] { order << "tests"; });
        connect(bloc.get(), &BlocBase::closedChanged, this, [&] { order << "holder"; });
        bloc->close();
        // Both subjects close before the holder announces its own end, so a listener on
        // closedChanged finds them closed already.
        QCOMPARE(order, QStringList({"examType", "tests", "holder"}));
        QVERIFY(bloc->examType.isClosed() && bloc->tests.isClosed());
        // Nothing is taken after close: a late answer or type is dropped.
        bloc->add(ChangeType{"live", {}});
        // A closed subject can still be read: it keeps its last value, and the dropped event has
        // not changed it.
        QCOMPARE(*bloc->examType.value(), QString("regular"));
        QCOMPARE(tests->calls.size(), 0);
    }

    void openCard()
    {
        auto body = makeBody();
        QSignalSpy open(body.get(), &StartTestBodyController::expandedIndexChanged);
        // -1 means that no card's results are open.
        QCOMPARE(body->expandedIndex(), -1);
        body->toggleResults(2);
        QCOMPARE(body->expandedIndex(), 2);
        body->toggleResults(0); // a second card's results close the first's
        QCOMPARE(body->expandedIndex(), 0);
        body->toggleResults(0);
        QCOMPARE(body->expandedIndex(), -1);
        // One signal for each step: -1 to 2, 2 to 0 and 0 to -1. Moving straight from one card to
        // another doesn't pass through -1.
        QCOMPARE(open.size(), 3);
    }

    // A refresh updates the rows in place: unchanged rows are left alone, changed ones redrawn.
    void rowsUpdateInPlace()
    {
        StartTestListModel model;
        // The tester listens to the model and fails the test if a change breaks the item model
        // contract, such as a row count that doesn't match the announced insert or removal.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        StartTestRequestModel r{"regular"};
        QList<StartData> three = *answerFor(r, 3).data;
        model.setTests(three);
        // The three rows arrive in a single insert, not one signal per row.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model.rowCount(), 3);
        model.setTests(three);
        // Setting an equal list compares the rows and announces nothing, so a view has nothing to
        // redraw on a quiet refresh.
        QCOMPARE(changed.size(), 0);
        three[1].userAttempt = "1";
        model.setTests(three);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(model.index(1).data(StartTestListModel::UsedLineRole).toString(), QString("Used Attempts: 1"));
        // Keeps rows 0 and 1 and drops the last, which has to come out as a removal.
        model.setTests(three.mid(0, 2));
        QCOMPARE(removed.size(), 1);
        model.setTests(std::nullopt);
        QCOMPARE(model.rowCount(), 0);
        // No step reset the model, not even the one that emptied it. A reset would make a view
        // drop its rows and build them anew.
        QCOMPARE(resets.size(), 0);
    }

    void card_data()
    {
        QTest::addColumn<std::optional<QString>>("allowed");
        QTest::addColumn<std::optional<QString>>("used");
        QTest::addColumn<QString>("attempts");
        QTest::addColumn<QString>("usedLine");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<bool>("canStart");
        // 3 allowed less 1 used leaves 2, so the test can start.
        QTest::newRow("3/1") << opt("3") << opt("1") << "No. of Attempts: 3"
                             << "Used Attempts: 1"
                             << "Remaining Attempts: 2" << true;
        QTest::newRow("3/3") << opt("3") << opt("3") << "No. of Attempts: 3"
                             << "Used Attempts: 3"
                             << "Remaining Attempts: 0" << false;
        // 3 less 4 would be -1. The remaining count stops at 0 and the start stays barred.
        QTest::newRow("3/4") << opt("3") << opt("4") << "No. of Attempts: 3"
                             << "Used Attempts: 4"
                             << "Remaining Attempts: 0" << false;
        QTest::newRow("allowed absent") << opt(nullptr) << opt("0") << "No. of Attempts: 0"
                                        << "Used Attempts: 0"
                                        << "Remaining Attempts: 0" << false;
        // Text that isn't a whole number counts as 0. It is not cut down to 2, so no attempt
        // remains.
        QTest::newRow("allowed 2.5") << opt("2.5") << opt("0") << "No. of Attempts: 0"
                                     << "Used Attempts: 0"
                                     << "Remaining Attempts: 0" << false;
        // The same rule on the used side helps the student: "2.5" counts as 0 used, and all 3
        // attempts remain.
        QTest::newRow("used 2.5") << opt("3") << opt("2.5") << "No. of Attempts: 3"
                                  << "Used Attempts: 0"
                                  << "Remaining Attempts: 3" << true;
    }
    void card()
    {
        QFETCH(std::optional<QString>, allowed);
        QFETCH(std::optional<QString>, used);
        QFETCH(QString, attempts);
        QFETCH(QString, usedLine);
        QFETCH(QString, remaining);
        QFETCH(bool, canStart);
        StartData d;
        d.noOfAttempt = allowed;
        d.userAttempt = used;
        d.startdate = "2024-03-05";
        d.starttime = "14:05:00";
        d.enddate = "2026-12-31";
        const TestCard c = TestCard::from(d);
        QCOMPARE(c.attemptsLine, attempts);
        QCOMPARE(c.usedLine, usedLine);
        QCOMPARE(c.remainingLine, remaining);
        QCOMPARE(c.canStart, canStart);
        // The id and the title were left unset: a missing id becomes "0", a missing title an empty
        // string.
        QCOMPARE(c.testId, QString("0"));
        QCOMPARE(c.title, QString());
        // The time turns to the 12-hour form, 14:05:00 to 02:05 PM, and the seconds are dropped.
        QCOMPARE(c.startLine, QString("Start Date: 05-March-2024 | 02:05 PM"));
        // No end time was set, so the line stops after the separator and its space.
        QCOMPARE(c.lastLine, QString("Last Date: 31-December-2026 | "));
    }

    void results_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("attemptNos");
        QTest::addColumn<QStringList>("given"); // the last attempt first
        QTest::newRow("1, 2, 3, 4") << QList<std::optional<QString>>{opt("1"), opt("2"), opt("3"), opt("4")}
                                    << QStringList{"4th", "3rd", "2nd", "1st"};
        QTest::newRow("11, 12, 13, 22") << QList<std::optional<QString>>{opt("11"), opt("12"), opt("13"), opt("22")}
                                        << QStringList{"22nd", "13rd", "12nd", "11st"};
        // A missing attempt number is read as 1.
        QTest::newRow("absent") << QList<std::optional<QString>>{opt(nullptr)} << QStringList{"1st"};
    }
    void results()
    {
        QFETCH(QList<std::optional<QString>>, attemptNos);
        QFETCH(QStringList, given);
        StartData d;
        d.id = "9002";
        QList<ResultData> list;
        int n = 0;
        for (const auto &no : attemptNos) {
            ResultData r;
            // The ids follow the list's order, from 5001 up, so they show which result ended up in
            // which place on the card.
            r.id = QString::number(5000 + ++n);
            r.questionAttemptNo = no;
            r.dateoftest = "07 Mar 2024";
            r.markObtain = "3.5";
            list.push_back(r);
        }
        d.result = list;
        const TestCard c = TestCard::from(d);
        QVERIFY(c.hasResults);
        QCOMPARE(c.results.size(), given.size());
        for (int i = 0; i < given.size(); ++i) {
            const QVariantMap r = c.results[i].toMap();
            QCOMPARE(r.value("givenLine").toString(), given[i] + " Exam given date: 07 Mar 2024");
            // The total marks and the rank were not set on the result, and each missing figure is
            // written as 0.
            QCOMPARE(r.value("scoreLine").toString(), "Your Score in attempt " + given[i] + ": 3.5/0");
            QCOMPARE(r.value("rankLine").toString(), "Your Rank in attempt " + given[i] + ": 0");
            // The card lists the results backwards. With four of them, place 0 holds 5004 and
            // place 3 holds 5001.
            QCOMPARE(r.value("resultId").toString(), QString::number(5000 + given.size() - i));
        }
    }

    void firstResultWithoutId()
    {
        StartData d;
        // The first result decides: it has no id, so the results are hidden even though the second
        // one has "5002".
        d.result = QList<ResultData>{ResultData{}, ResultData{QString("5002")}};
        QVERIFY(!TestCard::from(d).hasResults);
        d.result = QList<ResultData>{};
        QVERIFY(!TestCard::from(d).hasResults);
        d.result.reset();
        QVERIFY(!TestCard::from(d).hasResults);
        QVERIFY(TestCard::from(d).results.isEmpty());
    }

    // The instructions' holder: the figures, and what "Start Exam" starts the test with.
    void instructions_data()
    {
        QTest::addColumn<int>("outcome"); // 0 answer, 1 failure, 2 escaped connection, 3 escaped other, 4 held
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("shown"); // the figures, or the message
        // The figures are joined as questions, duration and marks, which gives "8|90|16".
        QTest::newRow("90") << 0 << QByteArray(R"({"data":{"deauration":"90","totalquestion":"8","totalmarks":"16"}})")
                            << "ExamInstructionLoaded"
                            << "90"
                            << "8|90|16";
        // A duration of "0" that was really sent is kept for the start. The two figures left out
        // show as 0.
        QTest::newRow("0") << 0 << QByteArray(R"({"data":{"deauration":"0"}})") << "ExamInstructionLoaded"
                           << "0"
                           << "0|0|0";
        // Without data the state is still loaded and the duration shows as 0, but the test would
        // start with the initial "1".
        QTest::newRow("no data") << 0 << QByteArray(R"({"Success":true})") << "ExamInstructionLoaded"
                                 << "1"
                                 << "0|0|0";
        QTest::newRow("failure") << 1 << QByteArray() << "ExamInstructionError"
                                 << "1"
                                 << "Closed";
        QTest::newRow("no connection") << 2 << QByteArray() << "ExamInstructionError"
                                       << "1"
                                       << "No Internet Connection";
        QTest::newRow("numeric deauration") << 3 << QByteArray() << "ExamInstructionError"
                                            << "1"
                                            << "Unexpected error";
        // Nothing is expected in the last column, as a held request has neither figures nor a
        // message.
        QTest::newRow("still loading") << 4 << QByteArray() << "ExamInstructionLoading"
                                       << "1"
                                       << "";
    }
    void instructions()
    {
        QFETCH(int, outcome);
        QFETCH(QByteArray, answer);
        QFETCH(QString, state);
        QFETCH(QString, duration);
        QFETCH(QString, shown);
        auto figures = std::make_shared<FiguresFake>([&](const ExamInstructionRequestModel &) {
            switch (outcome) {
            case 1:
                return zen::Result<ExamInstructionResponseModel>(ServerFailure("Closed"));
            case 2:
                return zen::Result<ExamInstructionResponseModel>(EscapedError{EscapedError::Kind::Connection, "x"});
            case 3:
                return zen::Result<ExamInstructionResponseModel>(EscapedError{EscapedError::Kind::Decode, "x"});
            default:
                // Serves the answered rows and the held one. The held row has no text, and empty
                // text isn't valid JSON, so it gets an empty object instead of a parse.
                return zen::Result(ExamInstructionResponseModel::fromJson(
                    answer.isEmpty() ? Json::object() : Json::parse(answer.toStdString())));
            }
        });
        // Set before the event is added, otherwise the request of the "still loading" row would be
        // answered straight away.
        figures->hold = outcome == 4;
        ExamInstructionBloc holder(figures);
        // The start duration is "1" before anything is requested, and the failed and held rows
        // expect it unchanged.
        QCOMPARE(holder.startDuration(), QString("1"));
        holder.add(exam_instruction::ExamInstructionevent{{"series", "9001", "1001", "101"}});
        QTRY_COMPARE(QString::fromLatin1(QMetaEnum::fromType<ExamInstructionBloc::Kind>().valueToKey(holder.kind())),
                     state);
        QCOMPARE(holder.startDuration(), duration);
        const QVariantMap f = holder.fields();
        // An error state is known by its message field. Otherwise the figures are compared, except
        // in the held row, where shown is empty.
        if (f.contains("message"))
            QCOMPARE(f.value("message").toString(), shown);
        else if (!shown.isEmpty())
            QCOMPARE(QStringList({f.value("totalquestion").toString(), f.value("deauration").toString(),
                                  f.value("totalmarks").toString()})
                         .join('|'),
                     shown);
        // Answers the held request while the holder and the locals captured by reference in the
        // fake's closure still exist.
        if (outcome == 4)
            figures->release(0);
    }
};

// Runs on a QCoreApplication, so no display is needed, yet there is an event loop for the QTRY
// checks and processEvents.
QTEST_GUILESS_MAIN(TestStartTestList)
#include "tst_start_test_list.moc"

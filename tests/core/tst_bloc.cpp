// The state-holder base: the kind and fields QML reads, the one signal per emitted state, the
// equal-state rule, close(), the compile-time check of a holder's Kind enum, and one request per
// one-time action, busy after a success until the screen has moved on.
#include "core/bloc/bloc.h"
#include "core/clock/manual_clock.h"
#include "core/di/service_locator.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace zen;

namespace {

struct Idle {
    bool operator==(const Idle &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Failed {
    QString message;
    bool operator==(const Failed &) const = default;
};
inline QVariantMap qmlFields(const Failed &s)
{
    return {{QStringLiteral("message"), s.message}};
}
using Probe = std::variant<Idle, Loading, Failed>;

struct Set {
    Probe next;
};

class ProbeBloc : public BlocBase, public Bloc<ProbeBloc, std::variant<Set>, Probe> {
    Q_OBJECT
public:
    enum class Kind { Idle, Loading, Failed };
    Q_ENUM(Kind)

    explicit ProbeBloc(Probe initial = Idle{}) : Bloc(std::move(initial))
    {
        on<Set>([this](const Set &e) { emitState(e.next); });
    }
};

// Holds a request's answer until the test opens it (true: an answer, false: the task fails).
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened(bool answer);
};

struct Press {
    bool operator==(const Press &) const = default;
};

// A holder with one one-time action: each press that is not dropped sends a request through the
// gate; answers are counted in order. With `holdMs` set, an answer holds the action busy: -1 until
// release() or close, else for that long.
class ActionBloc : public BlocBase, public Bloc<ActionBloc, std::variant<Press>, Probe> {
    Q_OBJECT
public:
    enum class Kind { Idle, Loading, Failed };
    Q_ENUM(Kind)

    explicit ActionBloc(Gate *gate) : Bloc(Idle{}), m_gate(gate)
    {
        onPress<Press>(m_action, [this](const Press &) {
            emitState(Loading{});
            sendOnce(
                m_action, [this] { return request(); },
                [this](int n) {
                    answers << n;
                    if (holdMs)
                        holdBusy(m_action, *holdMs);
                    emitState(Idle{});
                });
        });
    }
    void release() { releaseBusy(m_action); }
    int sent = 0;
    QList<int> answers;
    std::optional<int> holdMs;

private:
    QCoro::Task<int> request()
    {
        const int n = ++sent;
        const bool answered = co_await qCoro(m_gate, &Gate::opened);
        if (!answered)
            throw std::runtime_error("no answer");
        co_return n;
    }
    Gate *m_gate;
    OneTimeAction m_action;
};

// "Failed:text", "Loading", "Idle" <-> states.
Probe probeFrom(const QString &text)
{
    if (text == QLatin1String("Idle"))
        return Idle{};
    if (text == QLatin1String("Loading"))
        return Loading{};
    return Failed{text.section(QLatin1Char(':'), 1)};
}
QString textOf(int kind, const QVariantMap &fields)
{
    static const char *const names[] = {"Idle", "Loading", "Failed"};
    QString text = QString::fromLatin1(names[kind]);
    if (fields.contains(QStringLiteral("message")))
        text += QLatin1Char(':') + fields.value(QStringLiteral("message")).toString();
    return text;
}

// The names of Kind must be the state types, in order, and no more.
enum class InOrder { Idle, Loading, Failed };
enum class Swapped { Idle, Failed, Loading };
enum class OneShort { Idle, Loading };
enum class OneMore { Idle, Loading, Failed, Extra };
enum class Single { Failed };
static_assert(detail::kindsNameStates<InOrder, Probe>());
static_assert(!detail::kindsNameStates<Swapped, Probe>());
static_assert(!detail::kindsNameStates<OneShort, Probe>());
static_assert(!detail::kindsNameStates<OneMore, Probe>());
static_assert(detail::kindsNameStates<Single, Failed>());
static_assert(!detail::kindsNameStates<InOrder, Failed>());

} // namespace

class TestBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emissions_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("an error after an error with another message is a new state")
            << QStringList{"Failed:a", "Failed:b"} << QStringList{"Failed:a", "Failed:b"};
        QTest::newRow("an equal state is not emitted again")
            << QStringList{"Failed:a", "Failed:a"} << QStringList{"Failed:a"};
        QTest::newRow("the same error after another state is emitted again")
            << QStringList{"Failed:a", "Loading", "Failed:a"} << QStringList{"Failed:a", "Loading", "Failed:a"};
        QTest::newRow("the initial state is not emitted") << QStringList{"Idle"} << QStringList{};
        QTest::newRow("each kind in turn")
            << QStringList{"Loading", "Idle", "Loading"} << QStringList{"Loading", "Idle", "Loading"};
    }
    void emissions()
    {
        QFETCH(QStringList, sent);
        QFETCH(QStringList, emitted);
        ProbeBloc bloc;
        QSignalSpy changed(&bloc, &BlocBase::stateChanged);
        QStringList heard;
        QStringList readAtSignal; // what a listener reads from the properties at the signal
        connect(&bloc, &BlocBase::stateEmitted, this, [&](int kind, const QVariantMap &fields) {
            heard << textOf(kind, fields);
            readAtSignal << textOf(bloc.property("kind").toInt(), bloc.property("fields").toMap());
        });
        for (const QString &s : sent)
            bloc.add(Set{probeFrom(s)});
        QCOMPARE(heard, emitted);
        QCOMPARE(readAtSignal, emitted);
        QCOMPARE(changed.size(), emitted.size());
        if (!sent.isEmpty())
            QCOMPARE(textOf(bloc.kind(), bloc.fields()), sent.last());
    }

    void initialStateIsReadable_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("kind");
        QTest::newRow("first alternative") << "Idle" << int(ProbeBloc::Kind::Idle);
        QTest::newRow("another alternative") << "Failed:start" << int(ProbeBloc::Kind::Failed);
    }
    void initialStateIsReadable()
    {
        QFETCH(QString, initial);
        QFETCH(int, kind);
        ProbeBloc bloc(probeFrom(initial));
        QCOMPARE(bloc.property("kind").toInt(), kind);
        QCOMPARE(int(bloc.stateKind()), kind);
        QCOMPARE(textOf(bloc.kind(), bloc.fields()), initial);
    }

    void closedBlocEmitsNothing()
    {
        ProbeBloc bloc;
        QSignalSpy emitted(&bloc, &BlocBase::stateEmitted);
        QSignalSpy closed(&bloc, &BlocBase::closedChanged);
        bloc.close();
        bloc.close();
        QCOMPARE(closed.size(), 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("after close")));
        bloc.add(Set{Loading{}});
        QCOMPARE(emitted.size(), 0);
        QCOMPARE(bloc.stateKind(), ProbeBloc::Kind::Idle);
    }

    // Presses while the action's request is in flight send nothing, `busy` shows it, and the answer
    // of the request sent is handled; once it ended (an answer or a failed task) a press sends again.
    void oneRequestPerOneTimeAction_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answer") << true;
        QTest::newRow("failed task") << false;
    }
    void oneRequestPerOneTimeAction()
    {
        QFETCH(bool, answered);
        Gate gate;
        ActionBloc bloc(&gate);
        QSignalSpy busy(&bloc, &BlocBase::busyChanged);
        bloc.add(Press{});
        bloc.add(Press{});
        bloc.add(Press{});
        QCOMPARE(bloc.sent, 1);
        QVERIFY(bloc.isBusy());
        QCOMPARE(busy.size(), 1);
        if (!answered)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("task failed: no answer")));
        Q_EMIT gate.opened(answered);
        QTRY_VERIFY(!bloc.isBusy());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(bloc.answers, answered ? QList<int>{1} : QList<int>{});
        bloc.add(Press{});
        QCOMPARE(bloc.sent, 2);
        Q_EMIT gate.opened(true);
        QTRY_COMPARE(bloc.answers, answered ? (QList<int>{1, 2}) : QList<int>{2});
    }

    // A success that the screen follows by moving on holds the action busy (busy stays true from the
    // press, without a flicker): presses are dropped until the screen has moved on, which ends it:
    // the hold's time on the process clock, release(), or (with neither) never while the holder is
    // open. A failed task holds nothing.
    void busyUntilTheScreenMovesOn_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<QString>("end");
        QTest::newRow("for the screen's step") << 500 << "time";
        QTest::newRow("until released") << -1 << "release";
        QTest::newRow("until released, with time left") << 500 << "release";
        QTest::newRow("until the page goes") << -1 << "close";
    }
    void busyUntilTheScreenMovesOn()
    {
        QFETCH(int, holdMs);
        QFETCH(QString, end);
        auto clock = std::make_shared<ManualClock>();
        sl.reset();
        sl.registerLazySingleton<Clock>([clock] { return clock; });
        Gate gate;
        ActionBloc bloc(&gate);
        bloc.holdMs = holdMs;
        QSignalSpy busy(&bloc, &BlocBase::busyChanged);
        bloc.add(Press{});
        Q_EMIT gate.opened(true);
        QTRY_COMPARE(bloc.answers, QList<int>{1});
        QCOMPARE(bloc.stateKind(), ActionBloc::Kind::Idle);
        QVERIFY(bloc.isBusy());
        QCOMPARE(busy.size(), 1);
        // Just before the step's end: still busy, and a press is dropped.
        clock->advance(499);
        bloc.add(Press{});
        QCOMPARE(bloc.sent, 1);
        QVERIFY(bloc.isBusy());

        if (end == QLatin1String("time"))
            clock->advance(1);
        else if (end == QLatin1String("release"))
            bloc.release();
        else
            bloc.close();
        if (end == QLatin1String("close")) {
            // The page has gone: nothing more is taken, and the hold never ends on its own.
            clock->advance(10000);
            QVERIFY(bloc.isBusy());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("after close")));
            bloc.add(Press{});
            QCOMPARE(bloc.sent, 1);
            sl.reset();
            return;
        }
        QVERIFY(!bloc.isBusy());
        QCOMPARE(busy.size(), 2);
        // A new press sends; the timer of the ended hold does not end the next one.
        bloc.add(Press{});
        QCOMPARE(bloc.sent, 2);
        Q_EMIT gate.opened(true);
        QTRY_COMPARE(bloc.answers, (QList<int>{1, 2}));
        QVERIFY(bloc.isBusy());
        clock->advance(holdMs < 0 ? 10000 : holdMs - 1);
        QVERIFY(bloc.isBusy());
        sl.reset();
    }

    // Without a hold the action ends after its continuation: busy is still true while the answer's
    // state is emitted (the press's Loading comes before the request), and false once it has been.
    void busyWhileTheAnswerIsHandled()
    {
        Gate gate;
        ActionBloc bloc(&gate);
        QList<bool> busyAtState;
        connect(&bloc, &BlocBase::stateEmitted, &bloc, [&] { busyAtState << bloc.isBusy(); });
        bloc.add(Press{});
        Q_EMIT gate.opened(true);
        QTRY_COMPARE(bloc.answers, QList<int>{1});
        QCOMPARE(busyAtState, (QList<bool>{false, true}));
        QVERIFY(!bloc.isBusy());
    }
};

QTEST_GUILESS_MAIN(TestBloc)
#include "tst_bloc.moc"

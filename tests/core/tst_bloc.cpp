// The state-holder base: the kind and fields QML reads, the one signal per emitted state, the
// equal-state rule, close(), and the compile-time check of a holder's Kind enum.
#include "core/bloc/bloc.h"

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
};

QTEST_GUILESS_MAIN(TestBloc)
#include "tst_bloc.moc"

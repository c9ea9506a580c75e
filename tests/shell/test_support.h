#pragma once
// Small types shared by the shell tests: a state holder to provide, extra-object types and the route
// table of the test pages.
#include "core/bloc/bloc.h"
#include "core/navigation/router.h"
#include "core/util/device.util.h"
#include "support/test_paths.h"

#include <QObject>
#include <QVariant>

namespace shelltest {

// A device utility that counts how often the identifier was asked for.
class CountingDeviceUtil : public zen::DeviceUtil {
public:
    QString getDeviceId() override
    {
        ++calls;
        return QStringLiteral("id");
    }
    int calls = 0;
};

struct Ping {
    bool operator==(const Ping &) const = default;
};
struct Count {
    int value = 0;
    bool operator==(const Count &) const = default;
};

// A provided state holder that counts its instances (QML: TestBloc of ShellTest).
class TestBloc : public zen::BlocBase, public zen::Bloc<TestBloc, std::variant<Ping>, Count> {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY stateChanged)
public:
    enum class Kind { Count };
    Q_ENUM(Kind)

    TestBloc() : Bloc(Count{})
    {
        ++created;
        on<Ping>([this](const Ping &) { emitState(Count{state().value + 1}); });
    }
    ~TestBloc() override { ++destroyed; }
    int value() const { return state().value; }
    Q_INVOKABLE void ping() { add(Ping{}); }

    static inline int created = 0;
    static inline int destroyed = 0;
};

struct TestItem {
    QString name;
    bool operator==(const TestItem &) const = default;
};

class TestObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

inline QUrl page(const char *file)
{
    return QUrl::fromLocalFile(zen::test::sourceDir() + QStringLiteral("/tests/shell/pages/") +
                               QString::fromLatin1(file));
}

// The tree the tests navigate: two roots and a few children with every kind of argument.
inline QList<zen::RouteDef> testTable()
{
    using namespace zen;
    return {
        {"/", {}, page("SignedOutPage.qml"), {}, noExtra(), provide<TestBloc>()},
        {"register", "/", page("FormPage.qml"), {{"email", ""}}, noExtra(), {}},
        {"/root", {}, page("RootPage.qml"), {}, noExtra(), provide<TestBloc>()},
        {"all-help",
         "/root",
         page("ExtraPage.qml"),
         {},
         extraOf<QList<TestItem>>(QStringLiteral("list of TestItem")),
         {}},
        {"help-detail", "all-help", page("ExtraPage.qml"), {}, extraOf<TestItem>(QStringLiteral("TestItem")), {}},
        {"series-content",
         "/root",
         page("ArgumentsPage.qml"),
         {{"title", ""}, {"id", "0"}},
         noExtra(),
         provide<TestBloc>()},
        {"result-analysis",
         "series-content",
         page("ResultPage.qml"),
         {{"from", ""}, absentIfMissing("exam_id"), absentIfMissing("result_id")},
         noExtra(),
         provide<TestBloc>()},
        {"reach-us-branch",
         "/root",
         page("ExtraPage.qml"),
         {},
         optionalExtraOf<TestItem>(QStringLiteral("TestItem")),
         {}},
        {"object-page", "/root", page("ExtraPage.qml"), {}, extraOf<TestObject *>(QStringLiteral("TestObject")), {}},
        {"broken", "/root", page("Missing.qml"), {}, noExtra(), {}},
        {"back-page", "/root", page("BackPage.qml"), {{"mode", "pop"}}, noExtra(), {}},
        {"handled-back-page", "/root", page("HandledBackPage.qml"), {}, noExtra(), {}},
    };
}

} // namespace shelltest

Q_DECLARE_METATYPE(shelltest::TestItem)

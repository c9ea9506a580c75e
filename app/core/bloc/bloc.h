#pragma once
// The state-holder base. A bloc receives typed events (one alternative of a std::variant), runs the
// handler registered for that type and publishes states; a state equal to the current one is not
// emitted again, any other one is, each time (an ErrorState after an ErrorState with another message
// is a new state). Handlers run concurrently: each starts at once and may await use cases. A result
// that arrives after close() or after the bloc is destroyed is dropped: use await() (it resumes only
// while the bloc is alive and open).
//
// A holder is two bases: BlocBase (the QObject that QML sees) first, then Bloc<Self, Event, State>
// (the typed machinery). It declares its state kinds as a Q_ENUM named Kind whose enumerators are the
// state types' names in the variant's order; the base checks that at compile time:
//
//     class LoginBloc : public zen::BlocBase, public zen::Bloc<LoginBloc, LoginEvent, LoginState> {
//         Q_OBJECT
//         QML_ELEMENT
//         QML_UNCREATABLE("Provided by the route")
//     public:
//         enum class Kind { InitialState, LoadingState, LoadedState, ErrorState };
//         Q_ENUM(Kind)
//         ...
//     };
//
// QML reads `kind` (compared with LoginBloc.ErrorState, never a string), `fields` (the current
// state's fields) and hears `stateEmitted(kind, fields)` once per emitted state. A state type gives
// QML its fields through a free function next to it, found by argument-dependent lookup:
//
//     inline QVariantMap qmlFields(const ErrorState &s) { return {{u"message"_s, s.message}}; }
//
// A state without such a function has no fields. A holder whose state is one struct (not a variant)
// has one kind, named like that struct.
//
// One-time actions (a registration, a confirmed code, a cart order, a feedback) send at most one
// request at a time: the holder keeps a OneTimeAction for each, registers the press with
// onPress(action, ...) and sends with sendOnce(action, ...). A press while the action's request is
// in flight is dropped, and the answer of the request that was sent is always handled: a newer
// press never hides it. `busy` is true while any of them is in flight, so the screen shows its
// controls as busy and takes no press (buttons and the keyboard's Enter alike). After a success the
// screen moves on (a go or a push, at most ScreenStepMs later, a pop after a refetch, a dialog):
// the continuation keeps the action busy until then with holdBusy(action, ...), so that a press in
// between sends nothing. Loads and refreshes don't use this: for them the newest request wins.
#include "core/log/log.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zen {

template <typename Self, typename Event, typename State>
class Bloc;

// One one-time action of a holder: whether its request is in flight (or its success is held until
// the screen has moved on).
class OneTimeAction {
public:
    bool inFlight() const { return m_inFlight; }

private:
    friend class BlocBase;
    template <typename, typename, typename>
    friend class Bloc;
    bool m_inFlight = false;
    bool m_held = false;
    quint64 m_holds = 0; // counts the holds, so that the timer of an ended one releases nothing
};

namespace detail {
// What BlocBase reads of the typed part of a holder (its second base, reached by a cross-cast).
class BlocStateView {
public:
    virtual int currentKind() const = 0;
    virtual QVariantMap currentFields() const = 0;

protected:
    ~BlocStateView() = default;
};
} // namespace detail

class BlocBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
    Q_PROPERTY(int kind READ kind NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY stateChanged)
    // A one-time action's request is in flight: its controls show that and take no press.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    bool isClosed() const { return m_closed; }
    bool isBusy() const { return m_inFlight > 0; }
    // The current state's kind: the index of its type in the holder's State variant, a value of the
    // holder's Kind enum.
    int kind() const;
    // The current state's fields, as its qmlFields() gives them.
    QVariantMap fields() const;

    // After close() no event is handled and no state is emitted.
    Q_INVOKABLE void close();

Q_SIGNALS:
    // After every emitted state: the notifier of kind, fields and the holder's state properties.
    void stateChanged();
    // Once per emitted state, after stateChanged, with that state's kind and fields: the listener's
    // signal (messages, navigation).
    void stateEmitted(int kind, const QVariantMap &fields);
    void closedChanged();
    void busyChanged();

protected:
    explicit BlocBase(QObject *parent = nullptr) : QObject(parent) { }
    virtual void onClose() { }

private:
    template <typename, typename, typename>
    friend class Bloc;
    void publish(int kind, const QVariantMap &fields);
    // Null while the typed part is not built yet or no longer there.
    const detail::BlocStateView *view() const { return dynamic_cast<const detail::BlocStateView *>(this); }
    void setInFlight(OneTimeAction &action, bool inFlight);
    void hold(OneTimeAction &action, int forMs);
    void release(OneTimeAction &action);

    bool m_closed = false;
    int m_inFlight = 0; // one-time actions whose request is in flight
};

namespace detail {
template <typename T, typename Variant>
struct VariantIndex;
template <typename T, typename... Ts>
struct VariantIndex<T, std::variant<Ts...>> {
    static constexpr size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Ts>...};
        for (size_t i = 0; i < sizeof...(Ts); ++i)
            if (matches[i])
                return i;
        return sizeof...(Ts);
    }();
    static_assert(value < sizeof...(Ts), "type is not an alternative of the variant");
};

template <typename T>
inline constexpr bool isVariant = false;
template <typename... Ts>
inline constexpr bool isVariant<std::variant<Ts...>> = true;

// Compile-time names, read from the compiler's signature text of a template instance:
// GCC "... [with auto V = ns::Bloc::Kind::ErrorState; ...]", Clang "... [V = ns::Bloc::Kind::ErrorState]";
// a value without an enumerator reads "(ns::Bloc::Kind)6".
constexpr std::string_view argumentText(std::string_view signature, std::string_view marker)
{
    const size_t start = signature.find(marker) + marker.size();
    const size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}
// The last component of a qualified name ("ErrorState" of "zen::auth::ErrorState").
constexpr std::string_view unqualified(std::string_view name)
{
    size_t cut = 0;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (name[i] == ':' && depth == 0)
            cut = i + 1;
    }
    return name.substr(cut);
}
template <auto V>
constexpr std::string_view enumeratorName()
{
    const std::string_view text = argumentText(__PRETTY_FUNCTION__, "V = ");
    return text.starts_with('(') ? std::string_view() : unqualified(text);
}
template <typename T>
constexpr std::string_view typeName()
{
    return unqualified(argumentText(__PRETTY_FUNCTION__, "T = "));
}

// True when Kind's enumerators 0..n-1 are named like State's alternatives and there is no n-th.
template <typename Kind, typename State>
constexpr bool kindsNameStates()
{
    if constexpr (isVariant<State>) {
        return []<size_t... I>(std::index_sequence<I...>)
        {
            return ((enumeratorName<Kind(I)>() == typeName<std::variant_alternative_t<I, State>>()) && ...) &&
                   enumeratorName<Kind(sizeof...(I))>().empty();
        }
        (std::make_index_sequence<std::variant_size_v<State>>{});
    } else {
        return enumeratorName<Kind(0)>() == typeName<State>() && enumeratorName<Kind(1)>().empty();
    }
}

template <typename S>
QVariantMap fieldsOf(const S &state)
{
    if constexpr (requires { qmlFields(state); })
        return qmlFields(state);
    else
        return {};
}
} // namespace detail

template <typename Self, typename Event, typename State>
class Bloc : public detail::BlocStateView {
public:
    const State &state() const { return m_state; }

    // The current state's kind as the holder's enum (BlocBase::kind() is its int).
    auto stateKind() const { return static_cast<typename Self::Kind>(kindIndex(m_state)); }

    // Sends an event to the handler registered for its type.
    void add(Event event)
    {
        if (self()->isClosed()) {
            qCWarning(lcState) << self()->metaObject()->className() << "received an event after close; ignored";
            return;
        }
        auto &handler = m_handlers[event.index()];
        if (!handler) {
            qCCritical(lcState) << self()->metaObject()->className() << "has no handler for event" << event.index();
            return;
        }
        handler(event);
    }

    template <typename E>
    void add(E event) requires(!std::is_same_v<E, Event>)
    {
        add(Event(std::move(event)));
    }

protected:
    explicit Bloc(State initial) : m_state(std::move(initial)), m_handlers(std::variant_size_v<Event>)
    {
        static_assert(std::is_base_of_v<BlocBase, Self>,
                      "a holder derives from BlocBase first, then from Bloc<Self, Event, State>");
        static_assert(QtPrivate::IsQEnumHelper<typename Self::Kind>::Value,
                      "a holder declares its state kinds as enum class Kind with Q_ENUM(Kind)");
        static_assert(detail::kindsNameStates<typename Self::Kind, State>(),
                      "Kind's enumerators must be the state types' names, in the order of the State variant");
        // Nothing here may reach the BlocBase part through Self: Self is not built yet.
    }
    ~Bloc() = default;

    template <typename E>
    void on(std::function<void(const E &)> handler)
    {
        m_handlers[detail::VariantIndex<E, Event>::value] = [handler = std::move(handler)](const Event &e) {
            handler(std::get<E>(e));
        };
    }

    // Publishes a state unless the bloc is closed or the state equals the current one.
    void emitState(State next)
    {
        if (self()->isClosed() || next == m_state)
            return;
        m_state = std::move(next);
        self()->publish(kindIndex(m_state), fieldsOf(m_state));
    }

    // Continues with the task's result only while this bloc exists and is open.
    template <typename T, typename Continuation>
    void await(QCoro::Task<T> &&task, Continuation &&continuation)
    {
        awaitThen(std::move(task), std::forward<Continuation>(continuation), [] {});
    }

    // The press of a one-time action: `handler` runs unless the action's request is in flight, in
    // which case the press is dropped.
    template <typename E>
    void onPress(OneTimeAction &action, std::function<void(const E &)> handler)
    {
        on<E>([this, &action, handler = std::move(handler)](const E &e) {
            if (action.inFlight()) {
                qCDebug(lcState) << self()->metaObject()->className()
                                 << "pressed while its request is in flight; ignored";
                return;
            }
            handler(e);
        });
    }

    // Sends the one-time action's request (`send()` makes its task) unless one is in flight; gives
    // whether it was sent. Its answer reaches `continuation` as with await(), while the action is
    // still in flight; it ends after the continuation unless that held it (holdBusy). A task that
    // fails ends it too.
    template <typename Send, typename Continuation>
    bool sendOnce(OneTimeAction &action, Send &&send, Continuation &&continuation)
    {
        if (action.inFlight())
            return false;
        action.m_held = false;
        self()->setInFlight(action, true);
        QPointer<BlocBase> guard(self());
        awaitThen(std::forward<Send>(send)(), std::forward<Continuation>(continuation), [guard, &action] {
            if (guard && !action.m_held)
                guard->setInFlight(action, false);
        });
        return true;
    }

    // The time after which a screen moves on from a success: the message shows, then the next page.
    static constexpr int ScreenStepMs = 500;

    // A success that the screen follows by moving on: the action stays busy (its presses dropped)
    // until the screen has: until releaseBusy(action), or `forMs` later (on the process clock) for a
    // screen that stays or that another page only covers; with neither, until the holder closes
    // with its page. Called from the action's continuation.
    void holdBusy(OneTimeAction &action, int forMs = -1) { self()->hold(action, forMs); }
    // The screen has moved on, or shown the failure of what followed the success.
    void releaseBusy(OneTimeAction &action) { self()->release(action); }

private:
    // As await(), with `done` run last once the task ends (after the continuation, or alone on an
    // error or when the bloc is closed), while this bloc exists, open or not.
    template <typename T, typename Continuation, typename Done>
    void awaitThen(QCoro::Task<T> &&task, Continuation &&continuation, Done done)
    {
        QPointer<BlocBase> guard(self());
        auto onError = [guard, done](const std::exception &e) {
            if (guard)
                qCCritical(lcState) << guard->metaObject()->className() << "task failed:" << e.what();
            done();
        };
        if constexpr (std::is_void_v<T>) {
            std::move(task).then(
                [guard, done, cont = std::forward<Continuation>(continuation)]() mutable {
                    if (guard && !guard->isClosed())
                        cont();
                    done();
                },
                onError);
        } else {
            std::move(task).then(
                [guard, done, cont = std::forward<Continuation>(continuation)](T value) mutable {
                    if (guard && !guard->isClosed())
                        cont(std::move(value));
                    done();
                },
                onError);
        }
    }

    int currentKind() const final { return kindIndex(m_state); }
    QVariantMap currentFields() const final { return fieldsOf(m_state); }

    // Only once Self is built (not from this class's constructor or destructor).
    BlocBase *self() { return static_cast<Self *>(this); }
    const BlocBase *self() const { return static_cast<const Self *>(this); }

    static int kindIndex(const State &state)
    {
        if constexpr (detail::isVariant<State>)
            return int(state.index());
        else
            return 0;
    }
    static QVariantMap fieldsOf(const State &state)
    {
        if constexpr (detail::isVariant<State>)
            return std::visit([](const auto &s) { return detail::fieldsOf(s); }, state);
        else
            return detail::fieldsOf(state);
    }

    State m_state;
    std::vector<std::function<void(const Event &)>> m_handlers;
};

} // namespace zen

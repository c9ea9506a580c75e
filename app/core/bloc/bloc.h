#pragma once
// The state-holder base. A bloc receives typed events (one alternative of a std::variant), runs the
// handler registered for that type and publishes states; a state equal to the current one is not
// emitted again. Handlers run concurrently: each starts at once and may await use cases. A result that
// arrives after close() or after the bloc is destroyed is dropped: use await() (it resumes only while
// the bloc is alive and open).
#include "core/log/log.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zen {

class BlocBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
public:
    using QObject::QObject;

    bool isClosed() const { return m_closed; }
    // After close() no event is handled and no state is emitted.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void stateChanged();
    void closedChanged();

protected:
    virtual void onClose() { }

private:
    bool m_closed = false;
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
} // namespace detail

template <typename Event, typename State>
class Bloc : public BlocBase {
public:
    explicit Bloc(State initial, QObject *parent = nullptr)
        : BlocBase(parent), m_state(std::move(initial)), m_handlers(std::variant_size_v<Event>)
    {
    }

    const State &state() const { return m_state; }

    // Sends an event to the handler registered for its type.
    void add(Event event)
    {
        if (isClosed()) {
            qCWarning(lcState) << metaObject()->className() << "received an event after close; ignored";
            return;
        }
        auto &handler = m_handlers[event.index()];
        if (!handler) {
            qCCritical(lcState) << metaObject()->className() << "has no handler for event" << event.index();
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
        if (isClosed() || next == m_state)
            return;
        m_state = std::move(next);
        onStateChanged();
        Q_EMIT stateChanged();
    }

    // Hook for subclasses that mirror parts of the state into properties.
    virtual void onStateChanged() { }

    // Continues with the task's result only while this bloc exists and is open.
    template <typename T, typename Continuation>
    void await(QCoro::Task<T> &&task, Continuation &&continuation)
    {
        QPointer<BlocBase> self(this);
        auto onError = [self](const std::exception &e) {
            if (self)
                qCCritical(lcState) << self->metaObject()->className() << "task failed:" << e.what();
        };
        if constexpr (std::is_void_v<T>) {
            std::move(task).then(
                [self, cont = std::forward<Continuation>(continuation)]() mutable {
                    if (self && !self->isClosed())
                        cont();
                },
                onError);
        } else {
            std::move(task).then(
                [self, cont = std::forward<Continuation>(continuation)](T value) mutable {
                    if (self && !self->isClosed())
                        cont(std::move(value));
                },
                onError);
        }
    }

private:
    State m_state;
    std::vector<std::function<void(const Event &)>> m_handlers;
};

} // namespace zen

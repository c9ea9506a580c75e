#pragma once
// Replaying subjects and observable values.
//  - ReplaySubject<T>: keeps the latest value and hands it to each new listener; every write notifies,
//    equal or not. A holder closes its subjects when it closes: later writes are dropped (and
//    logged), and `closed` is heard once.
//  - ObservableValue<T>: a current value whose listeners hear only real changes.
#include "core/log/log.h"

#include <QObject>
#include <functional>
#include <optional>

namespace zen {

class SubjectSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void changed();
    void closed();
};

template <typename T>
class ReplaySubject : public SubjectSignals {
public:
    void add(T value)
    {
        if (m_closed) {
            qCWarning(lcState) << "a value was added to a closed subject; dropped";
            return;
        }
        m_value = std::move(value);
        Q_EMIT changed();
    }
    // No value is taken after this; the latest one stays readable.
    void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        Q_EMIT closed();
    }
    bool isClosed() const { return m_closed; }
    bool hasValue() const { return m_value.has_value(); }
    const std::optional<T> &value() const { return m_value; }
    // The latest value, or `fallback` when none was ever added.
    T valueOr(T fallback) const { return m_value.value_or(std::move(fallback)); }

    // Calls `listener` with the latest value now (if any) and with every later one, while `context` lives.
    QMetaObject::Connection listen(QObject *context, std::function<void(const T &)> listener)
    {
        if (m_value)
            listener(*m_value);
        return QObject::connect(this, &SubjectSignals::changed, context, [this, listener] { listener(*m_value); });
    }

private:
    std::optional<T> m_value;
    bool m_closed = false;
};

template <typename T>
class ObservableValue : public SubjectSignals {
public:
    explicit ObservableValue(T initial = T{}) : m_value(std::move(initial)) { }

    const T &value() const { return m_value; }
    void setValue(T value)
    {
        if (value == m_value)
            return;
        m_value = std::move(value);
        Q_EMIT changed();
    }

    QMetaObject::Connection listen(QObject *context, std::function<void(const T &)> listener)
    {
        return QObject::connect(this, &SubjectSignals::changed, context, [this, listener] { listener(m_value); });
    }

private:
    T m_value;
};

} // namespace zen

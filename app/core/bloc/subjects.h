#pragma once
// Replaying subjects and observable values.
//  - ReplaySubject<T>: keeps the latest value and hands it to each new listener; every write notifies,
//    equal or not.
//  - ObservableValue<T>: a current value whose listeners hear only real changes.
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
};

template <typename T>
class ReplaySubject : public SubjectSignals {
public:
    void add(T value)
    {
        m_value = std::move(value);
        Q_EMIT changed();
    }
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

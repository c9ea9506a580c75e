#pragma once
// The outcome of a use case: a value, a failure that the repository made, or an error that escaped
// the repository (no connection, a time-out, an undecodable or mistyped reply). The third outcome
// keeps escaped errors as values, so nothing is thrown across the event loop and no screen is left
// waiting forever.
#include "core/error/failures.h"

#include <QString>
#include <utility>
#include <variant>

namespace zen {

struct EscapedError {
    enum class Kind { Connection, Timeout, Decode, Other };
    Kind kind = Kind::Other;
    QString message;

    bool isInternet() const { return kind == Kind::Connection || kind == Kind::Timeout; }
    // What a state holder maps: an InternetFailure for a lost or timed-out connection, an
    // UnexpectedFailure (a kind no holder names) for anything else. Neither carries `message`, which
    // is for the log only.
    Failure toFailure() const;

    bool operator==(const EscapedError &) const = default;
};

template <typename T>
class Result {
public:
    // An empty result counts as an escaped error (awaiting helpers need a default value).
    Result() : m_v(std::in_place_index<2>, EscapedError{EscapedError::Kind::Other, QStringLiteral("No result")}) { }
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) { }
    Result(Failure failure) : m_v(std::in_place_index<1>, std::move(failure)) { }
    Result(EscapedError error) : m_v(std::in_place_index<2>, std::move(error)) { }

    bool hasValue() const { return m_v.index() == 0; }
    bool isFailure() const { return m_v.index() == 1; }
    bool isEscaped() const { return m_v.index() == 2; }

    const T &value() const { return std::get<0>(m_v); }
    T &value() { return std::get<0>(m_v); }
    const Failure &failure() const { return std::get<1>(m_v); }
    const EscapedError &escaped() const { return std::get<2>(m_v); }

    // The failure to report when there is no value: the repository's own, or the escaped error's.
    Failure failureOrEscaped() const { return isFailure() ? failure() : escaped().toFailure(); }

    bool operator==(const Result &) const = default;

private:
    std::variant<T, Failure, EscapedError> m_v;
};

} // namespace zen

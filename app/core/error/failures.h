#pragma once
// Failures are the values that repositories return instead of a result. Two failures are equal
// exactly when they are of the same kind, carry the same message and have the same origin (made from
// an error or not); whether a failure is the service's refusal is no part of its value.
#include <QHash>
#include <QString>

namespace zen {

class Failure {
public:
    // The first four kinds are the ones repositories make. `Unexpected` stands for an error that
    // escaped the repository (an undecodable or mistyped reply, anything else); state holders map it
    // with their text for "another kind". `UnreadableFile`: a local file that the request carries
    // could not be read, so nothing was sent (the message is for the log, not for a screen).
    enum class Kind { Server, Cache, Internet, UnAuthorized, Unexpected, UnreadableFile };

    Failure(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) { }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }

    // The text form is the kind's name alone, never the message.
    QString toString() const;

    // A failure that a repository made out of an error rather than out of the service's answer (no
    // connection, a time-out, an unreadable reply) says so: its message is then a placeholder, and a
    // screen that never shows internal texts can tell it from the service's own words.
    bool madeFromError() const { return m_madeFromError; }
    static Failure fromError(Failure failure)
    {
        failure.m_madeFromError = true;
        return failure;
    }
    // The service read the request and said no in a readable answer (status 200, "Success" false):
    // a verdict that asking again would not change by itself. Only the repositories of requests whose
    // callers must tell a verdict from a request that got none (the payment report) mark it.
    bool isRefusal() const { return m_refusal; }
    static Failure asRefusal(Failure failure)
    {
        failure.m_refusal = true;
        return failure;
    }

    bool operator==(const Failure &other) const
    {
        return m_kind == other.m_kind && m_message == other.m_message && m_madeFromError == other.m_madeFromError;
    }

private:
    Kind m_kind;
    QString m_message;
    bool m_madeFromError = false;
    bool m_refusal = false;
};

inline size_t qHash(const Failure &f, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(f.kind()), f.message());
}

struct ServerFailure : Failure {
    explicit ServerFailure(QString message) : Failure(Kind::Server, std::move(message)) { }
};
struct CacheFailure : Failure {
    explicit CacheFailure(QString message) : Failure(Kind::Cache, std::move(message)) { }
    // The one shared "Cache Failure" value of the cached-user read.
    static const CacheFailure &shared();
};
struct InternetFailure : Failure {
    explicit InternetFailure(QString message) : Failure(Kind::Internet, std::move(message)) { }
};
struct UnAuthorizedFailure : Failure {
    explicit UnAuthorizedFailure(QString message) : Failure(Kind::UnAuthorized, std::move(message)) { }
};
struct UnexpectedFailure : Failure {
    explicit UnexpectedFailure(QString message) : Failure(Kind::Unexpected, std::move(message)) { }
};
struct UnreadableFileFailure : Failure {
    explicit UnreadableFileFailure(QString message) : Failure(Kind::UnreadableFile, std::move(message)) { }
};

} // namespace zen

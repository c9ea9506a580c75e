#pragma once
// Exceptions live inside the data layer only: data sources throw them, repositories catch them and
// return failures (or the escaped-error outcome). Nothing throws across the event loop.
#include <QString>
#include <exception>
#include <optional>
#include <string>

namespace zen {

class ZenException : public std::exception {
public:
    const char *what() const noexcept override { return m_what.c_str(); }
    virtual QString text() const = 0;

protected:
    void setWhat(const QString &s) { m_what = s.toStdString(); }

private:
    std::string m_what;
};

// A reply with a status other than 200, or an answer whose success flag is not true.
class ServerException : public ZenException {
public:
    explicit ServerException(std::optional<QString> message = std::nullopt) : m_message(std::move(message))
    {
        setWhat(text());
    }
    const std::optional<QString> &message() const { return m_message; }
    // The message, or "Server Failure" when there is none.
    QString text() const override { return m_message.value_or(QStringLiteral("Server Failure")); }

private:
    std::optional<QString> m_message;
};

// An error that carries only its message: what the endpoints of some features raise for a status
// other than 200 instead of a ServerException. No repository turns it into a failure, so it reaches
// the caller as the escaped outcome (kind Other) with this message.
class PlainError : public ZenException {
public:
    explicit PlainError(QString message) : m_message(std::move(message)) { setWhat(text()); }
    QString text() const override { return m_message; }

private:
    QString m_message;
};

// No signed-in user is stored.
class CacheException : public ZenException {
public:
    CacheException() { setWhat(text()); }
    QString text() const override { return QStringLiteral("CacheException"); }
};

// The transport failed before any HTTP status arrived.
class NetworkException : public ZenException {
public:
    enum class Kind { Connection, Timeout, Other };
    NetworkException(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) { setWhat(text()); }
    Kind kind() const { return m_kind; }
    QString text() const override { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

// A local file that a request carries (a multipart file part) could not be read; the request was
// not sent.
class FileReadException : public ZenException {
public:
    FileReadException(QString path, QString reason) : m_path(std::move(path)), m_reason(std::move(reason))
    {
        setWhat(text());
    }
    const QString &path() const { return m_path; }
    QString text() const override { return QStringLiteral("Cannot read %1: %2").arg(m_path, m_reason); }

private:
    QString m_path;
    QString m_reason;
};

// A reply that is not JSON at all.
class JsonDecodeError : public ZenException {
public:
    explicit JsonDecodeError(QString message) : m_message(std::move(message)) { setWhat(text()); }
    QString text() const override { return m_message; }

private:
    QString m_message;
};

// A JSON value of the wrong type for its field. Deliberately not a ServerException: no repository
// turns it into a ServerFailure.
class JsonTypeError : public ZenException {
public:
    explicit JsonTypeError(QString message) : m_message(std::move(message)) { setWhat(text()); }
    QString text() const override { return m_message; }

private:
    QString m_message;
};

} // namespace zen

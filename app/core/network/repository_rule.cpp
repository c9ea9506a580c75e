/*
 * Turns caught exceptions into the values a Result carries, logging them on the way. escapedFrom()
 * rethrows the stored exception to sort it by type into an EscapedError, while the other two
 * functions make the Failure for a server's refusal or an unreadable file.
 */
#include "repository_rule.h"

namespace zen {

EscapedError escapedFrom(std::exception_ptr error)
{
    using K = EscapedError::Kind;
    // `error` must hold an exception, since rethrowing a null pointer is undefined. Handlers are
    // tried in order, so the specific types stand before std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &e) {
        // Kinds other than these two become Other, which isInternet() does not count, so
        // toFailure() gives an UnexpectedFailure.
        const K kind = e.kind() == NetworkException::Kind::Connection ? K::Connection
                       : e.kind() == NetworkException::Kind::Timeout  ? K::Timeout
                                                                      : K::Other;
        qCCritical(lcRepo).noquote() << "Request failed:" << e.text();
        return {kind, e.text()};
    } catch (const JsonDecodeError &e) {
        qCCritical(lcRepo).noquote() << "Undecodable reply:" << e.text();
        return {K::Decode, e.text()};
    } catch (const JsonTypeError &e) {
        qCCritical(lcRepo).noquote() << "Mistyped reply:" << e.text();
        return {K::Decode, e.text()};
    } catch (const std::exception &e) {
        qCCritical(lcRepo).noquote() << "Unexpected error:" << e.what();
        return {K::Other, QString::fromUtf8(e.what())};
    } catch (...) {
        qCCritical(lcRepo) << "Unexpected error";
        return {K::Other, QStringLiteral("Unexpected error")};
    }
}

Failure serverFailureFrom(const ServerException &e, bool log)
{
    if (log)
        qCCritical(lcRepo).noquote() << "ServerException:" << e.text();
    return ServerFailure(e.text());
}

Failure unreadableFileFailureFrom(const FileReadException &e)
{
    qCCritical(lcRepo).noquote() << "Not sent:" << e.text();
    return UnreadableFileFailure(e.text());
}

} // namespace zen

/*
 * Gives each failure kind its fixed name for logs and hands out one cache failure, built on the
 * first call and kept until the program ends.
 */
#include "failures.h"

namespace zen {

QString Failure::toString() const
{
    switch (m_kind) {
    case Kind::Server:
        return QStringLiteral("ServerFailure");
    case Kind::Cache:
        return QStringLiteral("CacheFailure");
    case Kind::Internet:
        return QStringLiteral("InternetFailure");
    case Kind::UnAuthorized:
        return QStringLiteral("UnAuthorizedFailure");
    case Kind::Unexpected:
        return QStringLiteral("UnexpectedFailure");
    case Kind::UnreadableFile:
        return QStringLiteral("UnreadableFileFailure");
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn about an
    // unhandled new kind.
    return {};
}

const CacheFailure &CacheFailure::shared()
{
    static const CacheFailure instance(QStringLiteral("Cache Failure"));
    return instance;
}

} // namespace zen

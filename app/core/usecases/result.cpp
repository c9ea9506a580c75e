#include "result.h"

namespace zen {

Failure EscapedError::toFailure() const
{
    if (isInternet())
        return InternetFailure(QStringLiteral("No Internet Connection"));
    // The escaped error's own text (a parser's or an exception's) was logged where it was caught; a
    // failure can reach a screen, so it carries no internal text.
    return UnexpectedFailure(QStringLiteral("Unexpected error"));
}

} // namespace zen

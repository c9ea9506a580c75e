#include "result.h"

namespace zen {

Failure EscapedError::toFailure() const
{
    if (isInternet())
        return InternetFailure(QStringLiteral("No Internet Connection"));
    return UnexpectedFailure(message);
}

} // namespace zen

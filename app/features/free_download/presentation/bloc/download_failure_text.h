#pragma once
// The text both free-download screens show for a failed request: the failure's own message for a
// server or cache failure ("Server Failure", the service's "Message", "Unexpected error occurred"),
// "Unexpected error" for anything else.
#include "core/usecases/result.h"

#include <QString>

namespace zen::free_download {

inline const QString UnexpectedErrorText = QStringLiteral("Unexpected error");

template <typename T>
QString downloadFailureText(const Result<T> &result)
{
    if (result.isFailure()) {
        const Failure::Kind kind = result.failure().kind();
        if (kind == Failure::Kind::Server || kind == Failure::Kind::Cache)
            return result.failure().message();
    }
    return UnexpectedErrorText;
}

} // namespace zen::free_download

#pragma once
// The name of an escaped error's kind, as the data-layer tests print outcomes.
#include "core/usecases/result.h"

#include <QString>

namespace zen::test {

inline QString escapedName(EscapedError::Kind kind)
{
    switch (kind) {
    case EscapedError::Kind::Connection:
        return QStringLiteral("Connection");
    case EscapedError::Kind::Timeout:
        return QStringLiteral("Timeout");
    case EscapedError::Kind::Decode:
        return QStringLiteral("Decode");
    case EscapedError::Kind::Other:
        return QStringLiteral("Other");
    }
    return {};
}

} // namespace zen::test

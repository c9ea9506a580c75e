// The records' text forms (the debug log's lines) mask their secrets through the choke point,
// whose requests are coroutines; clang 14 can't compile those with the sanitizers. No target reads a
// record's text form, so the choke point is left out and its masking stops the run if one ever does.
#include "core/network/api_request.h"

#include <cstdio>
#include <cstdlib>

namespace zen {

QString maskedBodyText(const Json &)
{
    std::fputs("maskedBodyText is not part of the fuzz build\n", stderr);
    std::abort();
}

} // namespace zen

#pragma once
// Fetches a general file (a profile picture) through the general file cache and hands back a local
// copy. A second call for the same address while the cached copy is fresh makes no request. The
// copies are bounded (GeneralFileCache::maximumCopies, maximumCopiesSize): a caller uses its file
// soon, since a copy may go once that many newer ones have been fetched.
#include <QCoroTask>
#include <QString>
#include <optional>

namespace zen {

class FileHelper {
public:
    // The local file of `url`; none for a missing or malformed address, one that is not http or
    // https, a network failure or an answer other than 200. Nothing is logged.
    static QCoro::Task<std::optional<QString>> getFileFromUrl(std::optional<QString> url);
};

} // namespace zen

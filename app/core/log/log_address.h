#pragma once
// What the log may show of an address, in every build: no query, no fragment and no user information
// (a meeting link carries its passcode in the query, a media address its signature).
#include <QString>

class QUrl;

namespace zen {

QString addressForLog(const QUrl &url);
// A text for the log (a reply, an error text, a page's console line) with every address in it
// ("scheme://...", also JSON's "scheme:\/\/...") cut the same way; the rest stays as it is.
QString addressesRedacted(const QString &text);

} // namespace zen

#pragma once
// A bound on the body of one reply, for every fetch that reads a reply whole: a reply that announces
// a longer body is stopped as soon as its headers are in, one without a length (or with a false one)
// as soon as what arrived passes the bound. The reply then ends aborted (OperationCanceledError);
// replyOverLimit() tells that end from any other.
#include <QtGlobal>

class QNetworkReply;

namespace zen {

void limitReplySize(QNetworkReply *reply, qint64 maxBytes);
bool replyOverLimit(const QNetworkReply *reply);

} // namespace zen

/*
 * Stops a reply whose announced or received length passes a bound, marking it with a dynamic
 * property so that this abort can be told from other cancellations.
 */
#include "reply_limit.h"

#include <QNetworkReply>
#include <QVariant>

namespace zen {

namespace {
constexpr const char *kOverLimit = "zenReplyOverLimit";
}

void limitReplySize(QNetworkReply *reply, qint64 maxBytes)
{
    const auto check = [reply, maxBytes](qint64 received) {
        if (reply->isFinished() || replyOverLimit(reply))
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // The bound itself is allowed: with maxBytes 100, a body of 100 bytes passes and 101
        // aborts.
        if ((length.isValid() && length.toLongLong() > maxBytes) || received > maxBytes ||
            reply->bytesAvailable() > maxBytes) {
            // Marked before abort(), which can run finished() handlers before it returns; they
            // would otherwise see replyOverLimit() as false.
            reply->setProperty(kOverLimit, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [check] { check(0); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [check](qint64 received, qint64) { check(received); });
}

bool replyOverLimit(const QNetworkReply *reply)
{
    return reply->property(kOverLimit).toBool();
}

} // namespace zen

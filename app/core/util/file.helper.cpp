#include "file.helper.h"

#include "core/network/reply_limit.h"
#include "core/util/file_cache.h"
#include "core/util/private_files.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>

namespace zen {

namespace {
CachingNetworkAccessManager &manager()
{
    // Lives on the main thread with the process; callers run there.
    static auto *nam = new CachingNetworkAccessManager();
    return *nam;
}
} // namespace

QCoro::Task<std::optional<QString>> FileHelper::getFileFromUrl(std::optional<QString> url)
{
    const QUrl parsed(url.value_or(QString()), QUrl::StrictMode);
    if (!GeneralFileCache::isFetchable(parsed))
        co_return std::nullopt;

    QNetworkRequest request(parsed);
    QPointer<QNetworkReply> reply = manager().get(request);
    limitReplySize(reply, GeneralFileCache::maximumFileSize);
    co_await qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(-1));
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;

    // The copy is named by the address, so a second fetch of it replaces the first (and makes it the
    // most recent); the copies are pruned to their bound after each one.
    const QString dir = GeneralFileCache::copiesDirectory();
    if (!makePrivateFolder(GeneralFileCache::directory()) || !makePrivateFolder(dir))
        co_return std::nullopt;
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(parsed.toEncoded(), QCryptographicHash::Sha256).toHex().left(40));
    QString suffix = QFileInfo(parsed.path()).suffix().toLower();
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
    const QString path =
        dir + QLatin1Char('/') + hash + (plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0 || !file.commit() ||
        !makePrivateFile(path))
        co_return std::nullopt;
    GeneralFileCache::pruneCopies(dir, GeneralFileCache::maximumCopies, GeneralFileCache::maximumCopiesSize, path);
    co_return path;
}

} // namespace zen

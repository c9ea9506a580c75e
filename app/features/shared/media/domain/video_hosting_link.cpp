/*
 * Extracts 11-character video ids from text by two separate routes. videoIdFromLink() parses the
 * text as an address and chooses by host and path, while classVideoIdFromLink() matches fixed
 * beginnings with regular expressions. Both hand what follows the recognised beginning to
 * leadingVideoId(), which checks the characters and ignores the rest. An absent result means that
 * no id was found.
 */
#include "video_hosting_link.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace zen::media::VideoHostingLink {

namespace {

constexpr qsizetype IdLength = 11;

// Compares ASCII ranges by hand, as QChar::isLetterOrNumber() would also accept letters and digits
// of other scripts.
bool isIdChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

bool oneOf(const QString &host, std::initializer_list<const char *> hosts)
{
    return std::ranges::any_of(hosts, [&](const char *h) { return host == QLatin1String(h); });
}

// The id after `prefix` at the start of the path.
std::optional<QString> afterPrefix(const QString &path, QLatin1String prefix)
{
    if (!path.startsWith(prefix))
        return std::nullopt;
    return leadingVideoId(QStringView(path).mid(prefix.size()));
}

} // namespace

bool isVideoId(QStringView text)
{
    return text.size() == IdLength && std::ranges::all_of(text, isIdChar);
}

std::optional<QString> leadingVideoId(QStringView text)
{
    if (text.size() < IdLength)
        return std::nullopt;
    // A view into the caller's text; toString() below makes the copy that is returned.
    const QStringView id = text.first(IdLength);
    if (!std::ranges::all_of(id, isIdChar))
        return std::nullopt;
    return id.toString();
}

std::optional<QString> videoIdFromLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return std::nullopt;
    const QString host = url.host(); // QUrl keeps hosts in lower case
    // Decoded, so a percent-encoded character in the path is compared as the character it stands
    // for.
    const QString path = url.path(QUrl::FullyDecoded);

    if (oneOf(host, {"youtube.com", "www.youtube.com", "m.youtube.com"})) {
        if (path == QLatin1String("/watch")) {
            const QUrlQuery query(url);
            if (!query.hasQueryItem(QStringLiteral("v")))
                return std::nullopt;
            // Looked up by key, so its place doesn't matter: "/watch?a=1&v=abcdefghijk&t=10" gives
            // "abcdefghijk".
            return leadingVideoId(query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded));
        }
        for (const QLatin1String prefix :
             {QLatin1String("/embed/"), QLatin1String("/shorts/"), QLatin1String("/live/"), QLatin1String("/v/")}) {
            if (path.startsWith(prefix))
                return afterPrefix(path, prefix);
        }
        return std::nullopt;
    }
    if (oneOf(host, {"youtube-nocookie.com", "www.youtube-nocookie.com"}))
        return afterPrefix(path, QLatin1String("/embed/"));
    // The id is the path itself here: "/abcdefghijk" loses its slash and leaves 11 characters,
    // while "/abc" is too short and gives none.
    if (host == QLatin1String("youtu.be"))
        return afterPrefix(path, QLatin1String("/"));
    return std::nullopt;
}

std::optional<QString> classVideoIdFromLink(const QString &text)
{
    // The length is taken before trimming: 11 characters and a trailing space make 12, so such a
    // text goes on to the forms and gives none.
    if (!text.contains(QLatin1String("http")) && text.size() == IdLength)
        return text;
    // The forms in the order they are tried; each is anchored and ends where the id begins.
    static const QRegularExpression forms[] = {
        QRegularExpression(QStringLiteral(R"(^https://(?:www\.|m\.)?youtube\.com/watch\?v=)")),
        QRegularExpression(QStringLiteral(R"(^https://(?:(?:www\.|m\.)?youtube\.com|youtube-nocookie\.com)/embed/)")),
        QRegularExpression(QStringLiteral(R"(^https://youtu\.be/)")),
        QRegularExpression(QStringLiteral(R"(^https://(?:www\.|m\.)?youtube\.com/shorts/)")),
        QRegularExpression(QStringLiteral(R"(^https://(?:music\.)?youtube\.com/watch\??v=)")),
    };
    const QString link = text.trimmed();
    for (const QRegularExpression &form : forms) {
        const QRegularExpressionMatch m = form.match(link);
        if (!m.hasMatch())
            continue;
        if (auto id = leadingVideoId(QStringView(link).mid(m.capturedEnd())))
            return id;
    }
    return std::nullopt;
}

} // namespace zen::media::VideoHostingLink

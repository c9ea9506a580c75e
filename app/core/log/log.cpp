#include "log.h"
#include "log_address.h"

#include <QUrl>

#ifdef ZEN_RELEASE_BUILD
// QtFatalMsg as the lowest enabled level switches off debug, info, warning and critical output.
#define ZEN_LOG_CATEGORY(name, id) Q_LOGGING_CATEGORY(name, id, QtFatalMsg)
#else
#define ZEN_LOG_CATEGORY(name, id) Q_LOGGING_CATEGORY(name, id)
#endif

ZEN_LOG_CATEGORY(lcNetwork, "zenvaro.network")
ZEN_LOG_CATEGORY(lcApp, "zenvaro.app")
ZEN_LOG_CATEGORY(lcState, "zenvaro.state")
ZEN_LOG_CATEGORY(lcRepo, "zenvaro.repository")
ZEN_LOG_CATEGORY(lcNav, "zenvaro.navigation")
ZEN_LOG_CATEGORY(lcMedia, "zenvaro.media")
ZEN_LOG_CATEGORY(lcUtil, "zenvaro.util")
ZEN_LOG_CATEGORY(lcPayment, "zenvaro.payment")

namespace zen {

QString addressForLog(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

namespace {

bool isSchemeChar(QChar c)
{
    return (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'+' || c == u'.' || c == u'-';
}

// Where an address that starts at `from` ends: at a blank, a quote, an angle bracket or a backslash
// that does not escape a slash (the end of a JSON string or an escape of its own).
qsizetype addressEnd(const QString &text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isSpace() || c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'`')
            break;
        if (c == u'\\') {
            if (i + 1 < text.size() && text[i + 1] == u'/') {
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    return i;
}

// The rest of an address after "//": its authority without user information and its path, without
// query and fragment.
QString authorityAndPath(QStringView rest)
{
    qsizetype pathStart = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'#') {
            pathStart = i;
            break;
        }
    }
    QStringView authority = rest.left(pathStart);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.mid(at + 1);
    QStringView path = rest.mid(pathStart);
    qsizetype cut = path.size();
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i] == u'?' || path[i] == u'#') {
            cut = i;
            break;
        }
    return authority.toString() + path.left(cut).toString();
}

} // namespace

QString addressesRedacted(const QString &text)
{
    QString out;
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype colon = text.indexOf(u':', i);
        if (colon < 0)
            break;
        const QStringView after = QStringView(text).mid(colon + 1);
        const qsizetype slashes = after.startsWith(u"//") ? 2 : after.startsWith(u"\\/\\/") ? 4 : 0;
        qsizetype start = colon;
        while (start > copied && isSchemeChar(text[start - 1]))
            --start;
        if (slashes == 0 || start == colon || !text[start].isLetter()) {
            i = colon + 1;
            continue;
        }
        const qsizetype restStart = colon + 1 + slashes;
        const qsizetype end = addressEnd(text, restStart);
        out += QStringView(text).mid(copied, restStart - copied);
        out += authorityAndPath(QStringView(text).mid(restStart, end - restStart));
        copied = end;
        i = end;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace zen

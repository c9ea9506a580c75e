// The service-HTML helper. Whatever the service sends, what comes out carries no element that runs
// or loads anything of its own (scripts, style sheets, frames, objects, forms), no event handler, and
// only addresses the launcher or the image cache may open. The first byte is the column's width; a
// second pass gives every picture that waited for its size a size of 120 x 80, as the image cache
// would.
#include "fuzz_support.h"

#include "core/util/service_html.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Undoes the escaping of an attribute's value, so that checks see the address a reader of the HTML
// would. The ampersand has to come last: "&amp;lt;" then gives "&lt;", whereas replacing it first
// would leave "&lt;" to be turned into "<", decoding the text twice.
QString unescaped(QString value)
{
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    value.replace(QLatin1String("&#39;"), QLatin1String("'"));
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

// A host is required as well as the scheme, so "http:picture.png" is refused. A relative address
// has no scheme and is refused too.
bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void checkOutput(const QString &html, const QString &input)
{
    // The name is group 1 and everything up to the closing bracket is group 2. The optional slash
    // makes closing tags match as well, so a lone "</script>" also counts as a refused element.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("([a-zA-Z-]+)\\s*=\\s*\"([^\"]*)\""));
    static const QRegularExpression styleUrl(QStringLiteral("url\\(\\s*\"?([^\")]*)\"?\\s*\\)"));
    static const QStringList refusedTags = {QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("iframe"),
                                            QStringLiteral("object"), QStringLiteral("embed"), QStringLiteral("form"),
                                            QStringLiteral("input"),  QStringLiteral("link"),  QStringLiteral("meta"),
                                            QStringLiteral("base")};
    for (auto t = tag.globalMatch(html); t.hasNext();) {
        const auto m = t.next();
        const QString name = m.captured(1).toLower();
        zenfuzz::require(!refusedTags.contains(name), "a refused element was written", input);
        for (auto a = attribute.globalMatch(m.captured(2)); a.hasNext();) {
            const auto am = a.next();
            const QString key = am.captured(1).toLower();
            const QString value = unescaped(am.captured(2));
            zenfuzz::require(!key.startsWith(QLatin1String("on")), "an event handler was written", input);
            if (key == QLatin1String("src") || key == QLatin1String("background")) {
                zenfuzz::require(isWeb(QUrl(value)), "a picture that is not http(s) was written", input);
            } else if (key == QLatin1String("href")) {
                // A mail or phone link has no host, so these two are judged by their scheme alone.
                const QUrl url(value);
                const QString scheme = url.scheme().toLower();
                zenfuzz::require(isWeb(url) || scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"),
                                 "a link the launcher refuses was written", input);
            } else if (key == QLatin1String("style")) {
                // One style may name several pictures, and each is checked.
                for (auto u = styleUrl.globalMatch(value); u.hasNext();)
                    zenfuzz::require(isWeb(QUrl(u.next().captured(1))),
                                     "a style picture that is not http(s) was written", input);
            }
        }
    }
}

} // namespace

ZENFUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The width runs from 0 to 255, so a column without any width is tried too.
    const qreal width = data[0];
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const zen::ServiceHtml::Result first = zen::ServiceHtml::sanitize(html, width);
    checkOutput(first.html, html);
    for (const QUrl &url : first.unsized)
        zenfuzz::require(isWeb(url), "a picture waiting for its size that is not http(s)", html);
    if (!first.unsized.isEmpty()) {
        // Keyed by the very addresses the first pass reported; one reported twice takes a single
        // entry.
        QHash<QUrl, QSize> sizes;
        for (const QUrl &url : first.unsized)
            sizes.insert(url, QSize(120, 80));
        // Text and width stay the same, so only the known sizes differ. The output is checked
        // again because it may differ from the first pass's, and a picture still waiting would
        // mean its reported address is not the one its size is looked up by.
        const zen::ServiceHtml::Result second = zen::ServiceHtml::sanitize(html, width, sizes);
        checkOutput(second.html, html);
        zenfuzz::require(second.unsized.isEmpty(), "a picture still waiting once its size is known", html);
    }
    return 0;
}

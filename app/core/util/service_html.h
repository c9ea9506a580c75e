#pragma once
// HTML from the service (descriptions, details, messages, questions and their solutions) made safe for
// a rich-text `Text`. The HTML is read by a tokenizer of its own and written anew from an allow-list:
// known formatting tags and attributes only, every value re-escaped, scripts, style sheets, forms and
// embedded objects dropped with their content. Links keep only the addresses the UrlLauncher opens
// (http and https with a host, mailto, tel); pictures and background pictures keep only http and
// https addresses with a host, which the image cache fetches. Every other address (file:, data:, qrc:,
// javascript:, a custom scheme, a relative one) is taken out, so showing the text never reads a local
// file or a resource. Pictures are never wider than the column: a picture whose HTML gives no width
// waits until the caller has learned its natural size (ServiceHtmlText does, through the image cache).
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

namespace zen {

class ServiceHtml {
public:
    struct Result {
        QString html;
        // Pictures left out because their natural size is needed and not yet known.
        QList<QUrl> unsized;
        // The pictures the HTML shows, each once, in their order.
        QList<QUrl> shown;
        bool operator==(const Result &) const = default;
    };

    // `maxImageWidth`: the column's width in logical pixels; no picture is shown while it is not
    // positive. `naturalSizes`: the sizes learned for pictures that give no width (an invalid size
    // marks one that could not be read: it stays out).
    static Result sanitize(const QString &html, qreal maxImageWidth, const QHash<QUrl, QSize> &naturalSizes = {});

    // The address of a picture as it would be fetched, or an empty URL when it is not fetched.
    static QUrl imageAddress(const QString &value);
    // The address of a link as it would be launched, or an empty URL when the link is taken out.
    static QUrl linkAddress(const QString &value);
};

} // namespace zen

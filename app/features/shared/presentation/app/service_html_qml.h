#pragma once
// The `ServiceHtml` element of QML: service HTML in, the safe rich text for a `Text` out (the rules
// are ServiceHtml's). A picture whose HTML gives no width is first fetched here through the engine's
// network access, which is the image cache, to learn its size; the text then shows it at most
// `maxImageWidth` wide, and the Text's own load of it comes from the cache. Screens use it through
// ServiceHtmlText.
#include "core/util/service_html.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSet>
#include <QSize>
#include <QStringList>

class QNetworkReply;

namespace zen {

class ServiceHtmlQml : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ServiceHtml)
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)
    Q_PROPERTY(qreal maxImageWidth READ maxImageWidth WRITE setMaxImageWidth NOTIFY maxImageWidthChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // What a screen reader reads: the text without its mark-up (pictures left out).
    Q_PROPERTY(QString plainText READ plainText NOTIFY textChanged)
    Q_PROPERTY(int pendingImages READ pendingImages NOTIFY pendingImagesChanged)
    // The addresses of the pictures `text` shows, as it writes them.
    Q_PROPERTY(QStringList pictures READ pictures NOTIFY textChanged)

public:
    explicit ServiceHtmlQml(QObject *parent = nullptr);
    ~ServiceHtmlQml() override;

    QString html() const { return m_html; }
    void setHtml(const QString &html);
    qreal maxImageWidth() const { return m_maxImageWidth; }
    void setMaxImageWidth(qreal width);
    QString text() const { return m_text; }
    QString plainText() const;
    // Pictures left out while their size is being read.
    int pendingImages() const { return int(m_pending.size()); }
    QStringList pictures() const { return m_pictures; }

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

Q_SIGNALS:
    void htmlChanged();
    void maxImageWidthChanged();
    void textChanged();
    void pendingImagesChanged();

private:
    void update();
    // Starts reading a picture's size; false when it was settled at once (left out).
    bool readSize(const QUrl &url);
    void sizeRead(const QUrl &url, QNetworkReply *reply);

    QString m_html;
    qreal m_maxImageWidth = 0;
    QString m_text;
    QList<QUrl> m_pending;
    QStringList m_pictures;
    QHash<QUrl, QSize> m_sizes;
    QHash<QUrl, QPointer<QNetworkReply>> m_reading;
    bool m_complete = true;
};

} // namespace zen

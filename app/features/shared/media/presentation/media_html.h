#pragma once
// HTML of the service (video descriptions) made safe to show in a rich-text Text: every image and
// background image is taken out, so showing the text never fetches anything. Links stay.
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace zen::media {

class MediaHtml : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString withoutImages(const QString &html);
};

} // namespace zen::media

#pragma once
// One line of text made of runs of different looks (a sentence with a coloured name in it), as rich
// text for a single `Text` that wraps as one paragraph. Every run's text is escaped, so a name from
// the service is never read as mark-up; this is not for service HTML (that is ServiceHtmlText's).
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace zen {

struct TextRun {
    QString text;
    QString family;
    int pixelSize = 14;
    int weight = 400;
    QColor color;
};

QString textRunsHtml(const QList<TextRun> &runs);

// QML: TextRuns.html([{text, family, pixelSize, weight, color}, ...]); a missing look is inherited
// from the Text.
class TextRuns : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static QString html(const QVariantList &runs);
};

} // namespace zen

#pragma once
// What the shared list items and coupon views show, computed where a test can reach it: the card and
// tile colours by position, the download tiles' colour and icon, the purchasable durations' lines,
// the price tag and the coupon's percent. The QML items read it through the `ListItemRules`
// singleton of Zenvaro.Shared.
#include "features/classroom/data/models/class_series_list.response.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <optional>

namespace zen::list_items {

// The course cards: the six colours repeat down the list (the position modulo 6, never negative).
QColor courseCardColor(int position);
// The category tiles and the catalogue rows: the position itself picks the colour; 6 and every
// other position have the first one.
QColor categoryTileColor(int position);

// The download tiles' background: the position's colour at alpha 150 of 255.
QColor _getColor(int position);
// The download tiles' icon, an image asset 4 units square ("assets/icons/...").
QString _getIcons(int position);
// The free-download tile: the colour of the position modulo 6 (so only the first six colours), while
// its icon follows the position itself.
QColor downloadTileColor(int position);

// One duration as the cards list it: price, " | ", duration, " ", duration type; a missing value
// reads "null", as the service's own apps write it.
QString durationLine(const classroom::VideoDuration &duration);
// The first three durations, one a line; empty when there are none.
QString durationLines(const std::optional<QList<classroom::VideoDuration>> &durations);

// The durations as QML carries them: a list of maps under the JSON keys (a missing value is left
// out), or null when the series has no list. And back.
QVariant durationsToQml(const std::optional<QList<classroom::VideoDuration>> &durations);
std::optional<QList<classroom::VideoDuration>> durationsFromQml(const QVariant &value);

// The five runs of the coupon's sentence: "Apply discount code ", the code, " for getting ", the
// percent text, " discount.".
QStringList discountRuns(const QString &code, const QString &percent);

// The QML face of the rules above.
class ListItemRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QColor courseCardColor(int position) { return list_items::courseCardColor(position); }
    Q_INVOKABLE static QColor categoryTileColor(int position) { return list_items::categoryTileColor(position); }
    Q_INVOKABLE static QColor _getColor(int position) { return list_items::_getColor(position); }
    Q_INVOKABLE static QColor downloadTileColor(int position) { return list_items::downloadTileColor(position); }
    // The icon as a resource address ("qrc:/assets/icons/...").
    Q_INVOKABLE static QString _getIcons(int position);
    // The durations card's text (empty: no card).
    Q_INVOKABLE static QString durationLines(const QVariant &durations);
    // "PAID" above 0, else "FREE".
    Q_INVOKABLE static QString priceTag(double price);
    // The coupon's percent as a whole number and "%" ("12.75" -> "13%", not a number -> "0%").
    Q_INVOKABLE static QString percentText(const QString &percent);
    // The coupon sentence as rich text for one Text: the two runs from the service are escaped, so
    // nothing it sends is read as mark-up. Sizes in pixels, colours as "#RRGGBB".
    Q_INVOKABLE static QString discountSentence(const QString &code, const QString &percent, const QString &family,
                                                int smallPixels, int mediumPixels, const QColor &textColor,
                                                const QColor &accent);
    // The same sentence as plain text, for screen readers.
    Q_INVOKABLE static QString discountSentenceText(const QString &code, const QString &percent);
};

} // namespace zen::list_items

/*
 * Maps list positions to colours and icons, and turns durations and coupons into display text. The
 * free functions hold the rules, and the ListItemRules methods wrap them for QML, converting
 * durations from QVariant first. There is no mutable state, so calls may come in any order.
 * Positions out of range are either wrapped or given a fallback, depending on the function.
 */
#include "list_item_rules.h"

#include "core/util/price.util.h"
#include "features/shared/presentation/widgets/text_runs.h"

#include <array>

namespace zen::list_items {

namespace {

// Opaque ARGB values. The fourth and the sixth are equal, so positions 3 and 5 look the same. The
// wrapping functions use a literal 6, which must change along with this size.
const std::array<QRgb, 6> kPositionColours{0xFFC8FBFF, 0xFFFFDDFA, 0xFFDACAFF, 0xFFF5FFC9, 0xFFCEFFD7, 0xFFF5FFC9};

struct DownloadLook {
    QRgb colour;
    const char *icon;
};
const std::array<DownloadLook, 7> kDownloadLooks{{
    {0xFF58B3C9, "assets/icons/download_content.png"},
    {0xFFEEBF6C, "assets/icons/download_instruction.png"},
    {0xFF978FE1, "assets/icons/download_notification.png"},
    {0xFFE88295, "assets/icons/download_books.png"},
    {0xFFF2DAC2, "assets/icons/download_answer_key.png"},
    {0xFFFFA2E5, "assets/icons/exam_alert.png"},
    {0xFF62CFF4, "assets/icons/marks.png"},
}};
const DownloadLook kOtherDownload{0xFF0A6EBD, "assets/icons/marks.png"};

// Positions 0 to 6 have a look of their own; negative ones and those from 7 up share the fallback.
const DownloadLook &downloadLook(int position)
{
    if (position < 0 || position >= int(kDownloadLooks.size()))
        return kOtherDownload;
    return kDownloadLooks[size_t(position)];
}

QString orNull(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("null");
}

} // namespace

QColor courseCardColor(int position)
{
    // The remainder of a negative number is negative or zero in C++, hence the second step: -1
    // gives -1, then 5, while 7 gives 1.
    const int index = ((position % 6) + 6) % 6;
    return QColor::fromRgba(kPositionColours[size_t(index)]);
}

QColor categoryTileColor(int position)
{
    if (position < 0 || position >= int(kPositionColours.size()))
        return QColor::fromRgba(kPositionColours[0]);
    return QColor::fromRgba(kPositionColours[size_t(position)]);
}

QColor _getColor(int position)
{
    QColor colour = QColor::fromRgba(downloadLook(position).colour);
    colour.setAlpha(150);
    return colour;
}

QString _getIcons(int position)
{
    return QString::fromLatin1(downloadLook(position).icon);
}

QColor downloadTileColor(int position)
{
    // Position 6 wraps to the colour of 0, although _getIcons(6) still returns the seventh entry's
    // icon.
    return _getColor(((position % 6) + 6) % 6);
}

QString durationLine(const classroom::VideoDuration &duration)
{
    // Price 499 and duration 6 without a type read "499 | 6 null".
    return orNull(duration.price) + QStringLiteral(" | ") + orNull(duration.duration) + QLatin1Char(' ') +
           orNull(duration.durationType);
}

QString durationLines(const std::optional<QList<classroom::VideoDuration>> &durations)
{
    if (!durations)
        return {};
    QStringList lines;
    for (qsizetype i = 0; i < durations->size() && i < 3; ++i)
        lines << durationLine(durations->at(i));
    return lines.join(QLatin1Char('\n'));
}

QVariant durationsToQml(const std::optional<QList<classroom::VideoDuration>> &durations)
{
    // An absent list becomes an invalid QVariant and an empty one an empty list, so
    // durationsFromQml can tell them apart.
    if (!durations)
        return {};
    QVariantList list;
    for (const classroom::VideoDuration &d : *durations) {
        QVariantMap map;
        const auto put = [&map](const char *key, const std::optional<QString> &value) {
            if (value)
                map.insert(QString::fromLatin1(key), *value);
        };
        // These keys must match the ones durationsFromQml reads, or a value would be lost on the
        // way back.
        put("duration", d.duration);
        put("duration_type", d.durationType);
        put("price", d.price);
        put("discount", d.discount);
        list << map;
    }
    return list;
}

std::optional<QList<classroom::VideoDuration>> durationsFromQml(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || !value.canConvert<QVariantList>())
        return std::nullopt;
    QList<classroom::VideoDuration> out;
    for (const QVariant &item : value.toList()) {
        // An entry that is not a map converts to an empty one and yields a duration with no
        // values, so the number of entries is kept.
        const QVariantMap map = item.toMap();
        const auto get = [&map](const char *key) -> std::optional<QString> {
            const QVariant v = map.value(QString::fromLatin1(key));
            if (!v.isValid() || v.isNull())
                return std::nullopt;
            return v.toString();
        };
        // The values are matched to the fields by position, so this order has to follow the
        // declaration of VideoDuration.
        out << classroom::VideoDuration{get("duration"), get("duration_type"), get("price"), get("discount")};
    }
    return out;
}

QStringList discountRuns(const QString &code, const QString &percent)
{
    // discountSentence picks the runs by index, so their number and order are fixed. The spaces
    // belong to the fixed runs.
    return {QStringLiteral("Apply discount code "), code, QStringLiteral(" for getting "), price::percentText(percent),
            QStringLiteral(" discount.")};
}

QString ListItemRules::_getIcons(int position)
{
    // The namespace is spelled out because the plain name would find this method itself.
    return QStringLiteral("qrc:/") + list_items::_getIcons(position);
}

QString ListItemRules::durationLines(const QVariant &durations)
{
    return list_items::durationLines(durationsFromQml(durations));
}

QString ListItemRules::priceTag(double price)
{
    return price::priceTag(price);
}

QString ListItemRules::percentText(const QString &percent)
{
    return price::percentText(percent);
}

QString ListItemRules::discountSentence(const QString &code, const QString &percent, const QString &family,
                                        int smallPixels, int mediumPixels, const QColor &textColor,
                                        const QColor &accent)
{
    const QStringList runs = discountRuns(code, percent);
    // Code and percent both get the accent colour and weight 700, but the code alone is set in the
    // medium size.
    return textRunsHtml({{runs[0], family, smallPixels, 400, textColor},
                         {runs[1], family, mediumPixels, 700, accent},
                         {runs[2], family, smallPixels, 400, textColor},
                         {runs[3], family, smallPixels, 700, accent},
                         {runs[4], family, smallPixels, 400, textColor}});
}

QString ListItemRules::discountSentenceText(const QString &code, const QString &percent)
{
    // Joined with nothing between, as the runs bring their own spaces: code SAVE10 and percent
    // 12.75 give "Apply discount code SAVE10 for getting 13% discount."
    return discountRuns(code, percent).join(QString());
}

} // namespace zen::list_items

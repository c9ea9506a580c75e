/*
 * Computes what course and media cards display and which route they open. Free functions hold the
 * rules, and the HomeCardRules methods adapt the strings and variants of QML to them. Lists arrive
 * as a QVariant, and the list sources unpack them into models for the list pages. Slide variants
 * go through slidesFrom first, whether they are opened, read by row or shown as a list.
 */
#include "home_card_rules.h"

#include "core/util/price.util.h"
#include "core/util/string_extension.h"
#include "features/shared/presentation/widgets/text_runs.h"

#include <QLoggingCategory>

namespace zen::home::cards {

namespace {
Q_LOGGING_CATEGORY(lcCards, "zen.home.cards")

std::optional<QString> given(const QString &text)
{
    // Converts to an optional that holds a value, so an empty QML string counts as present.
    return text;
}

QVariantList tagsToQml(const QList<ShownTag> &tags)
{
    QVariantList out;
    for (const ShownTag &t : tags)
        out << QVariantMap{{QStringLiteral("text"), t.text}, {QStringLiteral("color"), t.color}};
    return out;
}

// Limits by position, not by the number of tags shown: for "A", "", "B" and 2 positions only "A"
// comes back, as position 1 is empty and "B" lies beyond the limit.
QList<ShownTag> tagsUpTo(const std::optional<QList<QString>> &tags, qsizetype positions)
{
    QList<ShownTag> out;
    // Also guards the dereferences below, since showsTags is false for an absent list.
    if (!showsTags(tags))
        return out;
    const qsizetype end = std::min(positions, tags->size());
    // The colour follows the position in the full list, so with all of "A", "", "B" in range, "A"
    // at 0 and "B" at 2 get the same colour.
    for (qsizetype i = 0; i < end; ++i)
        if (!tags->at(i).isEmpty())
            out << ShownTag{tags->at(i), tagColor(int(i))};
    return out;
}
} // namespace

QString priceChipText(const std::optional<QString> &price)
{
    // The dereference relies on priceOf giving nothing above 0 for an absent price. The text
    // itself is not reformatted: "499.00" becomes "₹ 499.00/-".
    if (price::priceOf(price) > 0)
        return QStringLiteral("₹ ") + *price + QStringLiteral("/-");
    return QStringLiteral("FREE");
}

QString percentText(const std::optional<QString> &percent)
{
    return price::percentText(percent);
}

QStringList discountRuns(const std::optional<QString> &name, const std::optional<QString> &percent)
{
    // HomeCardRules::discountSentence addresses these runs by index 0 to 4, so their number and
    // order must stay in step with it.
    return {QStringLiteral("Apply discount code "), name.value_or(QString()), QStringLiteral(" for getting "),
            percentText(percent), QStringLiteral(" discount")};
}

QColor tagColor(int position)
{
    // Two colours alternate: positions 0, 2 and 4 take the first, 1, 3 and 5 the second.
    return position % 2 == 0 ? QColor(0xFF, 0xA2, 0xE5) : QColor(0x62, 0xCF, 0xF4);
}

bool showsTags(const std::optional<QList<QString>> &tags)
{
    return tags && !tags->isEmpty() && !tags->first().isEmpty();
}

QList<ShownTag> cardTags(const std::optional<QList<QString>> &tags)
{
    return tagsUpTo(tags, tags ? tags->size() : 0);
}

QList<ShownTag> rowTags(const std::optional<QList<QString>> &tags)
{
    return tagsUpTo(tags, 2);
}

CourseRoute courseRoute(const Course &course)
{
    // An absent study type compares unequal to the text and so leads to "series-content-detail".
    const QString name = course.studyType == QStringLiteral("video_series") ? QStringLiteral("course-detail")
                                                                            : QStringLiteral("series-content-detail");
    // Absent values still fill their keys: the id falls back to "0", the title and the study type
    // to empty texts.
    return {name,
            {{QStringLiteral("title"), course.title.value_or(QString())},
             {QStringLiteral("series_id"), course.id.value_or(QStringLiteral("0"))},
             {QStringLiteral("study_type"), course.studyType.value_or(QString())}}};
}

// ---- QML ----

QString HomeCardRules::priceChipText(const QString &price)
{
    return cards::priceChipText(given(price));
}

QString HomeCardRules::percentText(const QString &percent)
{
    return cards::percentText(given(percent));
}

QString HomeCardRules::discountSentence(const QString &name, const QString &percent, const QColor &textColor,
                                        const QColor &accent)
{
    const QStringList runs = discountRuns(name, percent);
    // Family and size come from the Text that shows it; the whole line is bold.
    return textRunsHtml({{runs[0], {}, 0, 700, textColor},
                         {runs[1], {}, 0, 700, accent},
                         {runs[2], {}, 0, 700, textColor},
                         {runs[3], {}, 0, 700, accent},
                         {runs[4], {}, 0, 700, textColor}});
}

QString HomeCardRules::discountSentenceText(const QString &name, const QString &percent)
{
    return discountRuns(name, percent).join(QString());
}

QVariantList HomeCardRules::cardTags(const QStringList &tags)
{
    return tagsToQml(cards::cardTags(tags));
}

QVariantList HomeCardRules::rowTags(const QStringList &tags)
{
    return tagsToQml(cards::rowTags(tags));
}

QString HomeCardRules::plainText(const QString &html)
{
    return StringExtension::parseHtmlString(html);
}

void HomeCardRules::openCourse(const QVariant &courses, int row)
{
    // A variant of another type would convert to an empty list and the call would silently do
    // nothing; the check puts the wrong type in the log instead.
    if (!courses.canConvert<QList<Course>>()) {
        qCCritical(lcCards) << "openCourse: not a course list:" << courses.typeName();
        return;
    }
    const QList<Course> list = courses.value<QList<Course>>();
    if (row < 0 || row >= list.size())
        return;
    const CourseRoute r = courseRoute(list[row]);
    router().push(r.name, r.query);
}

QList<Slider> slidesFrom(const QVariant &slides)
{
    // An exact type match takes the list whole, without going through its items.
    if (slides.metaType() == QMetaType::fromType<QList<Slider>>())
        return slides.value<QList<Slider>>();
    QList<Slider> out;
    // Entries that are not Slider values are dropped, and rows count the kept ones: from a Slider,
    // a string and a Slider, row 1 is the third entry. Input that is no list gives an empty
    // result.
    if (slides.metaType() == QMetaType::fromType<QVariantList>() || slides.canConvert<QVariantList>())
        for (const QVariant &item : slides.toList())
            if (item.metaType() == QMetaType::fromType<Slider>())
                out << item.value<Slider>();
    return out;
}

void HomeCardRules::openSlides(const QString &route, const QVariant &slides)
{
    // Pushes even when the variant yields no slides, with an empty list as the extra, whereas
    // openSlide pushes nothing for a row outside the list.
    router().push(route, {}, QVariant::fromValue(slidesFrom(slides)));
}

void HomeCardRules::openSlide(const QString &route, const QVariant &slides, int row)
{
    const QVariant item = slideAt(slides, row);
    if (item.isValid())
        router().push(route, {}, item);
}

QVariant HomeCardRules::slideAt(const QVariant &slides, int row)
{
    const QList<Slider> list = slidesFrom(slides);
    if (row < 0 || row >= list.size())
        return {};
    return QVariant::fromValue(list[row]);
}

QVariantMap HomeCardRules::slideFields(const QVariant &slide)
{
    // A variant that cannot give a Slider yields a default-constructed one, so the map has its six
    // keys in either case.
    const Slider s = slide.value<Slider>();
    return {{QStringLiteral("url"), s.url.value_or(QString())},
            {QStringLiteral("title"), s.title.value_or(QString())},
            {QStringLiteral("description"), s.description.value_or(QString())},
            {QStringLiteral("link"), s.link.value_or(QString())},
            {QStringLiteral("showsPlay"), SliderListModel::showsPlay(s)},
            {QStringLiteral("videoId"), SliderListModel::videoId(s)}};
}

void CourseListSource::setItems(const QVariant &items)
{
    // The items property returns the variant as received, while the model gets the converted list;
    // a value that does not convert empties the model.
    m_items = items;
    m_model.setItems(items.value<QList<Course>>());
    // Sent on each call, even when an equal list leaves the model alone. The model is already up
    // to date when handlers run.
    Q_EMIT itemsChanged();
}

void SliderListSource::setItems(const QVariant &items)
{
    m_items = items;
    // Goes through slidesFrom, unlike the course source, because QML may hand the slides on as a
    // list of items.
    m_model.setItems(slidesFrom(items));
    Q_EMIT itemsChanged();
}

} // namespace zen::home::cards

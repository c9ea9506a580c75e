/*
 * Holds the dashboard's slides and courses and serves each row by role, as a map of named fields,
 * or within the original C++ list. The lists change only in setItems, which swaps them inside a
 * model reset and emits the property signals afterwards. Absent texts reach views as empty
 * strings; for a course's tags and price, separate roles still report the absence. The maps from
 * get are built on roleNames and data, so they carry the same names and values as the roles.
 */
#include "home_list_models.h"

#include "core/util/string_extension.h"
#include "features/shared/media/domain/video_hosting_link.h"

namespace zen::home {

namespace {
// An absent text becomes an empty string in a valid QVariant, so a view cannot tell it from a text
// that was received empty.
QVariant text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}
} // namespace

// ---- slides ----

bool SliderListModel::setItems(QList<Slider> items)
{
    // A reset makes views rebuild their delegates, so an equal list returns before it and emits
    // nothing.
    if (items == m_items)
        return false;
    // Compared before the move below, where m_items loses its old size. Three slides replaced by
    // three others give false: countChanged stays silent while revisionChanged still goes out.
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    ++m_revision;
    endResetModel();
    // The signals follow endResetModel so that handlers reading count, revision or get see the
    // finished list.
    if (countChanges)
        Q_EMIT countChanged();
    Q_EMIT revisionChanged();
    return true;
}

int SliderListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its rows, and a row has no children.
    return parent.isValid() ? 0 : count();
}

bool SliderListModel::showsPlay(const Slider &slide)
{
    return slide.link && !slide.link->isEmpty() && StringExtension::isValidUrl(slide.link);
}

QString SliderListModel::videoId(const Slider &slide)
{
    if (!showsPlay(slide))
        return {};
    // showsPlay has established that the link is present, which the dereference needs.
    return media::VideoHostingLink::videoIdFromLink(*slide.link).value_or(QString());
}

QVariant SliderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Slider &s = m_items[index.row()];
    switch (role) {
    case SlideIdRole:
        return text(s.id);
    case UrlRole:
        return text(s.url);
    case TitleRole:
        return text(s.title);
    case DescriptionRole:
        return text(s.description);
    case LinkRole:
        return text(s.link);
    case ShowsPlayRole:
        return showsPlay(s);
    case VideoIdRole:
        return videoId(s);
    default:
        return {};
    }
}

QHash<int, QByteArray> SliderListModel::roleNames() const
{
    return {{SlideIdRole, "slideId"},         {UrlRole, "url"},   {TitleRole, "title"},
            {DescriptionRole, "description"}, {LinkRole, "link"}, {ShowsPlayRole, "showsPlay"},
            {VideoIdRole, "videoId"}};
}

QVariantMap SliderListModel::get(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= count())
        return out;
    const QModelIndex i = index(row);
    const auto names = roleNames();
    // Walking roleNames means that a role added there and in data appears in the map without a
    // change here.
    for (auto it = names.begin(); it != names.end(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(i, it.key()));
    return out;
}

QVariant SliderListModel::extra() const
{
    // The variant keeps the exact list type, which slidesFrom in the card rules checks for first.
    return QVariant::fromValue(m_items);
}

QVariant SliderListModel::extraAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return QVariant::fromValue(m_items[row]);
}

// ---- courses ----

bool CourseListModel::setItems(QList<Course> items)
{
    // The steps and their order match SliderListModel::setItems: compare, note the size, swap
    // inside the reset, then notify.
    if (items == m_items)
        return false;
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    ++m_revision;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
    Q_EMIT revisionChanged();
    return true;
}

int CourseListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CourseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const Course &c = m_items[index.row()];
    switch (role) {
    case CourseIdRole:
        return text(c.id);
    case ThumbnailRole:
        return text(c.thumbnail);
    case CatIdRole:
        return text(c.catId);
    case TypeRole:
        return text(c.type);
    case TitleRole:
        return text(c.title);
    case DescriptionRole:
        return text(c.description);
    case TagsRole:
        return QStringList(c.tags.value_or(QList<QString>()));
    case HasTagsRole:
        return c.tags.has_value();
    case PriceRole:
        return text(c.price);
    // Separates an absent price from one received empty, as PriceRole gives an empty string for
    // both.
    case HasPriceRole:
        return c.price.has_value();
    case StudyTypeRole:
        return text(c.studyType);
    case DiscountCouponRole: {
        QVariantMap coupon;
        // Without a coupon the map stays empty; with one it has all seven keys, absent texts being
        // empty strings.
        if (const auto &d = c.discountCoupon) {
            coupon = {{QStringLiteral("id"), text(d->id)},
                      {QStringLiteral("name"), text(d->name)},
                      {QStringLiteral("discountCat"), text(d->discountCat)},
                      {QStringLiteral("description"), text(d->description)},
                      {QStringLiteral("percent"), text(d->percent)},
                      {QStringLiteral("minAmount"), text(d->minAmount)},
                      {QStringLiteral("maxAmount"), text(d->maxAmount)}};
        }
        return coupon;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> CourseListModel::roleNames() const
{
    return {{CourseIdRole, "courseId"}, {ThumbnailRole, "thumbnail"}, {CatIdRole, "catId"},
            {TypeRole, "type"},         {TitleRole, "title"},         {DescriptionRole, "description"},
            {TagsRole, "tags"},         {HasTagsRole, "hasTags"},     {PriceRole, "price"},
            {HasPriceRole, "hasPrice"}, {StudyTypeRole, "studyType"}, {DiscountCouponRole, "discountCoupon"}};
}

QVariantMap CourseListModel::get(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= count())
        return out;
    const QModelIndex i = index(row);
    const auto names = roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(i, it.key()));
    return out;
}

QVariant CourseListModel::extra() const
{
    // HomeCardRules::openCourse and CourseListSource::setItems read this value back as a
    // QList<Course>, so the type must stay in step with them.
    return QVariant::fromValue(m_items);
}

} // namespace zen::home

#pragma once
// The dashboard's lists as item models for the screens' lazy views, and as the C++ values that
// routes take as extra objects (extra(), extraAt()). A model is replaced whole when a new dashboard
// brings another list; an equal list leaves it untouched.
#include "features/home/data/models/course.model.h"
#include "features/home/data/models/slider.model.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

namespace zen::home {

// Slides, success stories and help topics.
class SliderListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A list of the home holder")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Changes with every replacement of the list, so that bindings on get() read it again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role {
        SlideIdRole = Qt::UserRole + 1,
        UrlRole,
        TitleRole,
        DescriptionRole,
        LinkRole,
        ShowsPlayRole,
        VideoIdRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // True when the list changed.
    bool setItems(QList<Slider> items);
    const QList<Slider> &items() const { return m_items; }

    int count() const { return int(m_items.size()); }
    int revision() const { return m_revision; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The item's roles by name ("slideId", "url", "title", "description", "link", "showsPlay",
    // "videoId"); an empty map outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The whole list (a QList<Slider>) and one item (a Slider; invalid outside the list).
    Q_INVOKABLE QVariant extra() const;
    Q_INVOKABLE QVariant extraAt(int row) const;

    // The play overlay shows for a non-empty link that reads as a URI reference (a plain word does).
    static bool showsPlay(const Slider &slide);
    // The video id of the hosting service in a link that shows the overlay; "" when there is none.
    static QString videoId(const Slider &slide);

Q_SIGNALS:
    void countChanged();
    void revisionChanged();

private:
    QList<Slider> m_items;
    int m_revision = 0;
};

// Course cards.
class CourseListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A list of the home holder")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role {
        CourseIdRole = Qt::UserRole + 1,
        ThumbnailRole,
        CatIdRole,
        TypeRole,
        TitleRole,
        DescriptionRole,
        TagsRole,    // a list of texts, empty when the course has none
        HasTagsRole, // false when "tags" was absent (an empty list is a list)
        PriceRole,
        HasPriceRole,
        StudyTypeRole,
        DiscountCouponRole, // a map of the coupon's texts; empty when there is no coupon
    };

    using QAbstractListModel::QAbstractListModel;

    bool setItems(QList<Course> items);
    const QList<Course> &items() const { return m_items; }

    int count() const { return int(m_items.size()); }
    int revision() const { return m_revision; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariantMap get(int row) const;
    // The whole list (a QList<Course>).
    Q_INVOKABLE QVariant extra() const;

Q_SIGNALS:
    void countChanged();
    void revisionChanged();

private:
    QList<Course> m_items;
    int m_revision = 0;
};

} // namespace zen::home

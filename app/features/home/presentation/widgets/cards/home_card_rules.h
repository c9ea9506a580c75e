#pragma once
// What the dashboard's course cards, course rows and media cards show, computed where a test can
// reach it: the price chip, the coupon's sentence, the tags to show and their colours, the page a
// course opens, and the lists the list pages show. The QML views read it through the
// `HomeCardRules` singleton and the two list sources of Zenvaro.Home.
#include "core/navigation/router.h"
#include "features/home/data/models/course.model.h"
#include "features/home/data/models/slider.model.h"
#include "features/home/presentation/models/home_list_models.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <optional>

namespace zen::home::cards {

// "₹ " + the price as received + "/-" for a price that reads as a number above 0; "FREE" for every
// other text, an absent one included ("inf", "nan", "abc", "-5", "0", "").
QString priceChipText(const std::optional<QString> &price);
// The coupon's percent written as a whole number followed by "%" ("10.00" -> "10%", "12.5" -> "13%");
// absent or not a number: "0%".
QString percentText(const std::optional<QString> &percent);
// The five runs of the coupon's line: "Apply discount code ", the name, " for getting ", the percent
// text, " discount".
QStringList discountRuns(const std::optional<QString> &name, const std::optional<QString> &percent);

struct ShownTag {
    QString text;
    QColor color;
    bool operator==(const ShownTag &) const = default;
};
// The colour of a tag at `position` in the course's list, empty tags counted.
QColor tagColor(int position);
// Tags show only when the list is there, not empty and its first tag is not empty.
bool showsTags(const std::optional<QList<QString>> &tags);
// The card: every non-empty tag, in list order. The row: the non-empty tags at positions 0 and 1.
QList<ShownTag> cardTags(const std::optional<QList<QString>> &tags);
QList<ShownTag> rowTags(const std::optional<QList<QString>> &tags);

// The page a course opens: "course-detail" for the study type "video_series" exactly, else
// "series-content-detail"; with title, series_id and study_type in this order.
struct CourseRoute {
    QString name;
    QueryValues query;
};
CourseRoute courseRoute(const Course &course);

// The QML face of the rules.
class HomeCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString priceChipText(const QString &price);
    Q_INVOKABLE static QString percentText(const QString &percent);
    // The coupon's line as rich text for one bold Text (name and percent in `accent`); both service
    // runs are escaped. And as plain text, for screen readers and tests.
    Q_INVOKABLE static QString discountSentence(const QString &name, const QString &percent, const QColor &textColor,
                                                const QColor &accent);
    Q_INVOKABLE static QString discountSentenceText(const QString &name, const QString &percent);
    // [{text, color}] for a card or a row.
    Q_INVOKABLE static QVariantList cardTags(const QStringList &tags);
    Q_INVOKABLE static QVariantList rowTags(const QStringList &tags);
    // A description from the service as plain text (cards and rows).
    Q_INVOKABLE static QString plainText(const QString &html);
    // Pushes the page of the course at `row` of a course list (a route's extra, QList<Course>).
    Q_INVOKABLE static void openCourse(const QVariant &courses, int row);
    // One item of a slide list (QList<Slider>) as a route's extra; invalid outside the list.
    Q_INVOKABLE static QVariant slideAt(const QVariant &slides, int row);
    // Pushes `route` with the whole slide list, or with its item at `row`, as the extra. QML hands a
    // QList<Slider> on as a list of its items; both are taken.
    Q_INVOKABLE static void openSlides(const QString &route, const QVariant &slides);
    Q_INVOKABLE static void openSlide(const QString &route, const QVariant &slides, int row);
    // A slide (a route's extra) as the roles a view reads: url, title, description, link,
    // showsPlay, videoId ("" for an absent text).
    Q_INVOKABLE static QVariantMap slideFields(const QVariant &slide);
};

// A slide list as C++ or QML holds it: a QList<Slider>, or a list of Slider values.
QList<Slider> slidesFrom(const QVariant &slides);

// The list of a list page, from its route's extra: a model for the page's lazy list.
class CourseListSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(zen::home::CourseListModel *model READ model CONSTANT)

public:
    using QObject::QObject;
    QVariant items() const { return m_items; }
    void setItems(const QVariant &items);
    CourseListModel *model() { return &m_model; }

Q_SIGNALS:
    void itemsChanged();

private:
    QVariant m_items;
    CourseListModel m_model;
};

class SliderListSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(zen::home::SliderListModel *model READ model CONSTANT)

public:
    using QObject::QObject;
    QVariant items() const { return m_items; }
    void setItems(const QVariant &items);
    SliderListModel *model() { return &m_model; }

Q_SIGNALS:
    void itemsChanged();

private:
    QVariant m_items;
    SliderListModel m_model;
};

} // namespace zen::home::cards

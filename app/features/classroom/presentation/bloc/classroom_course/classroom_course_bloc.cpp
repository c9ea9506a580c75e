/*
 * Loads the class series of a category and keeps them in two forms: the reply in listSubject, and
 * rows made from it for QML. Changing the kind stores it first and then queues a normal load, so
 * both events end in load(). Each load takes a number, and only the reply bearing the newest one
 * may touch the list or the state.
 */
#include "classroom_course_bloc.h"

#include "core/util/price.util.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/widgets/list_item_rules.h"

namespace zen::classroom {

ClassroomCourseBloc::ClassroomCourseBloc(std::shared_ptr<GetClassSeriesList> getSeries, QObject *parent)
    : BlocBase(parent), Bloc(classroom_course::ClassroomCourseInitial{}), m_getSeries(std::move(getSeries))
{
    const std::optional<auth::UserModel> user = auth::cachedUserOrNone();
    m_userId = user && user->id ? *user->id : QStringLiteral("0");
    // Added before the connect below, so the starting kind isn't announced as a change.
    kindSubject.add(QStringLiteral("combo"));
    connect(&kindSubject, &SubjectSignals::changed, this, &ClassroomCourseBloc::selectedTypeChanged);
    connect(&listSubject, &SubjectSignals::changed, this, [this] {
        // The rows are rebuilt before the signal, since QML reads seriesRows again in answer to
        // it.
        m_seriesRows = makeSeriesRows();
        Q_EMIT seriesChanged();
    });

    on<classroom_course::ChangeType>([this](const classroom_course::ChangeType &e) {
        // The kind has to be stored before LoadData is added: load() takes it from selectedType(),
        // not from the event.
        kindSubject.add(e.kind);
        emitState(classroom_course::TypeChanged{});
        add(classroom_course::LoadData{e.categoryId});
    });
    on<classroom_course::LoadData>([this](const classroom_course::LoadData &e) { load(e); });
}

void ClassroomCourseBloc::load(const classroom_course::LoadData &e)
{
    emitState(classroom_course::Loading{});
    // With two quick loads numbered 1 and 2, the reply to 1 finds m_latestLoad at 2 and is
    // dropped, even if it comes last.
    const quint64 request = ++m_latestLoad;
    ClassSeriesListBody body{e.categoryId, selectedType(), m_userId};
    await(m_getSeries->call(std::move(body)), [this, request](const zen::Result<ClassSeriesListResponse> &result) {
        if (request != m_latestLoad)
            return; // a newer load replaced this one
        if (result.hasValue()) {
            listSubject.add(result.value());
            emitState(classroom_course::Loaded{result.value()});
            return;
        }
        // The list stays as last loaded. An escaped error (no connection, an unreadable reply) ends
        // here too, so the progress indicator never outlives the request.
        const bool named = result.isFailure() && (result.failure().kind() == Failure::Kind::Server ||
                                                  result.failure().kind() == Failure::Kind::Cache);
        // Only server and cache failures show their own message; the rest get the fixed text.
        emitState(classroom_course::Error{named ? result.failure().message() : QStringLiteral("Unexpected error")});
    });
}

QVariantList ClassroomCourseBloc::makeSeriesRows() const
{
    QVariantList rows;
    const auto &latest = listSubject.value();
    if (!latest || !latest->data)
        return rows;
    for (const ClassSeries &s : *latest->data) {
        rows << QVariantMap{
            {QStringLiteral("title"), s.title.value_or(QString())},
            {QStringLiteral("image"), s.image.value_or(QString())},
            {QStringLiteral("price"), price::priceOf(s.price)},
            {QStringLiteral("totalVideos"), s.totalVideos.value_or(QString())},
            {QStringLiteral("expiry"), s.expiryDate.value_or(QString())},
            {QStringLiteral("durations"), list_items::durationsToQml(s.videoDuration)},
        };
    }
    return rows;
}

QVariantList ClassroomCourseBloc::detailQuery(int row) const
{
    const auto &latest = listSubject.value();
    // `row` counts in the same list and order as seriesRows; a row outside it, or no list at all,
    // gives an empty query.
    if (!latest || !latest->data || row < 0 || row >= latest->data->size())
        return {};
    const ClassSeries &s = latest->data->at(row);
    // A list of pairs keeps this order, where a QVariantMap would sort by key.
    return {QVariantList{QStringLiteral("title"), s.title.value_or(QString())},
            QVariantList{QStringLiteral("series_id"), s.id.value_or(QStringLiteral("0"))},
            QVariantList{QStringLiteral("study_type"), QStringLiteral("video_series")}};
}

} // namespace zen::classroom

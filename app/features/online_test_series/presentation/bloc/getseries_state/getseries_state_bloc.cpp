/*
 * Loads a category's series in the selected kind and turns the latest answer into rows for QML. A
 * change of kind stores the kind, announces it and queues a load, which reads the kind back from
 * typeSubject. Each load takes a number, and its answer is applied only while that number is still
 * the latest. The rows and the detail query both read seriesSubject, so a row number refers to the
 * list last published there.
 */
#include "getseries_state_bloc.h"

#include "core/util/price.util.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/shared/presentation/widgets/list_item_rules.h"

namespace zen::series {

GetseriesStateBloc::GetseriesStateBloc(std::shared_ptr<GetUserSeriesContentData> getSeries, QObject *parent)
    : BlocBase(parent), Bloc(getseries::GetseriesStateInitial{}), m_getSeries(std::move(getSeries))
{
    // The user is read once, here, so a later change of the cached user does not reach this
    // object. No user, or a user without an id, becomes "0".
    const std::optional<auth::UserModel> user = auth::cachedUserOrNone();
    m_userId = user && user->id ? *user->id : QStringLiteral("0");
    typeSubject.add(QStringLiteral("combo"));
    connect(&typeSubject, &SubjectSignals::changed, this, &GetseriesStateBloc::selectedTypeChanged);
    connect(&seriesSubject, &SubjectSignals::changed, this, &GetseriesStateBloc::seriesChanged);

    on<getseries::ChangeType>([this](const getseries::ChangeType &e) {
        // Stored before the load is added, because load() takes the kind from selectedType() and
        // not from the event.
        typeSubject.add(e.type);
        emitState(getseries::TypeChanged{});
        add(getseries::LoadseriesContentData{e.categoryId});
    });
    on<getseries::LoadseriesContentData>([this](const getseries::LoadseriesContentData &e) { load(e); });
}

void GetseriesStateBloc::load(const getseries::LoadseriesContentData &e)
{
    emitState(getseries::Loading{});
    const quint64 request = ++m_latestLoad;
    SeriesContentBody body{e.categoryId, selectedType(), m_userId};
    await(m_getSeries->call(std::move(body)), [this, request](const zen::Result<SeriesContentResponse> &result) {
        // With loads 1 and 2 under way, m_latestLoad is 2, so the answer of load 1 changes neither
        // the list nor the state, even when it comes last.
        if (request != m_latestLoad)
            return; // a newer load replaced this one
        if (result.hasValue()) {
            seriesSubject.add(result.value());
            emitState(getseries::Loaded{result.value()});
            return;
        }
        // The list empties, so no list of the other kind stays under the lit button.
        SeriesContentResponse empty;
        // An empty list, not an unset one, published before the error state goes out.
        empty.data = QList<SeriesContentData>();
        seriesSubject.add(empty);
        emitState(mapFailure(result.failureOrEscaped()));
    });
}

getseries::GetseriesState GetseriesStateBloc::mapFailure(const Failure &failure) const
{
    switch (failure.kind()) {
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
        return getseries::Error{failure.message()};
    default:
        return getseries::Error{QStringLiteral("Unexpected error")};
    }
}

QVariantList GetseriesStateBloc::seriesRows() const
{
    QVariantList rows;
    const auto &latest = seriesSubject.value();
    if (!latest || !latest->data)
        return rows;
    for (const SeriesContentData &s : *latest->data) {
        rows << QVariantMap{
            {QStringLiteral("title"), s.title.value_or(QString())},
            {QStringLiteral("image"), s.image.value_or(QString())},
            {QStringLiteral("price"), price::priceOf(s.price)},
            {QStringLiteral("totaltest"), s.totaltest.value_or(QString())},
            {QStringLiteral("expiry"), s.expiryDate.value_or(QString())},
            {QStringLiteral("durations"), list_items::durationsToQml(s.videoDuration)},
        };
    }
    return rows;
}

QVariantList GetseriesStateBloc::detailQuery(int row) const
{
    const auto &latest = seriesSubject.value();
    // A row can be stale when the list has shrunk since it was drawn; it gives an empty query
    // then.
    if (!latest || !latest->data || row < 0 || row >= latest->data->size())
        return {};
    const SeriesContentData &s = latest->data->at(row);
    return {QVariantList{QStringLiteral("title"), s.title.value_or(QString())},
            QVariantList{QStringLiteral("series_id"), s.id.value_or(QStringLiteral("0"))},
            QVariantList{QStringLiteral("study_type"), QStringLiteral("series")}};
}

} // namespace zen::series

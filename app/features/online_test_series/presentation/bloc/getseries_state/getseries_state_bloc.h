#pragma once
// The state holder of a category's series list: the selected kind ("combo" until another is chosen),
// the latest list and the load of either kind. Only the answer of the latest load is applied; a load
// that a newer one replaced is dropped, whichever answers first.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/online_test_series/domain/usecases/series_usecases.h"
#include "features/online_test_series/presentation/bloc/getseries_state/getseries_state_event.h"
#include "features/online_test_series/presentation/bloc/getseries_state/getseries_state_state.h"

#include <QQmlEngine>
#include <QVariantList>
#include <memory>

namespace zen::series {

class GetseriesStateBloc
    : public zen::BlocBase,
      public zen::Bloc<GetseriesStateBloc, getseries::GetseriesStateEvent, getseries::GetseriesState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The selected kind: "combo" or "indivisual".
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY selectedTypeChanged)
    // One map per series of the latest list, as the series card takes it: "title", "image", "price"
    // (a number), "totaltest", "expiry", "durations".
    Q_PROPERTY(QVariantList seriesRows READ seriesRows NOTIFY seriesChanged)

public:
    enum class Kind { GetseriesStateInitial, Loading, Loaded, Error, TypeChanged };
    Q_ENUM(Kind)

    explicit GetseriesStateBloc(std::shared_ptr<GetUserSeriesContentData> getSeries, QObject *parent = nullptr);

    ReplaySubject<QString> typeSubject;
    ReplaySubject<SeriesContentResponse> seriesSubject;

    QString selectedType() const { return typeSubject.valueOr(QStringLiteral("combo")); }
    QVariantList seriesRows() const;
    const QString &userId() const { return m_userId; }

    Q_INVOKABLE void load(const QString &categoryId) { add(getseries::LoadseriesContentData{categoryId}); }
    Q_INVOKABLE void changeType(const QString &type, const QString &categoryId)
    {
        add(getseries::ChangeType{type, categoryId});
    }
    // The query of the detail of the series at `row`, in order: "title", "series_id", "study_type"
    // "series"; as [key, value] pairs.
    Q_INVOKABLE QVariantList detailQuery(int row) const;

Q_SIGNALS:
    void selectedTypeChanged();
    void seriesChanged();

private:
    void load(const getseries::LoadseriesContentData &e);
    getseries::GetseriesState mapFailure(const Failure &failure) const;

    std::shared_ptr<GetUserSeriesContentData> m_getSeries;
    QString m_userId;
    quint64 m_latestLoad = 0;
};

} // namespace zen::series

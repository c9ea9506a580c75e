#pragma once
// The state holder of a category's class series: the selected kind ("combo" until another is
// chosen), the latest list and the load of either kind. Only the answer of the latest load is
// applied; a load that a newer one replaced is dropped, whichever answers first. A failed load keeps
// the list of the last successful one.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/classroom/presentation/bloc/classroom_course/classroom_course_event.h"
#include "features/classroom/presentation/bloc/classroom_course/classroom_course_state.h"

#include <QQmlEngine>
#include <QVariantList>
#include <memory>

namespace zen::classroom {

class ClassroomCourseBloc : public zen::BlocBase,
                            public zen::Bloc<ClassroomCourseBloc, classroom_course::ClassroomCourseEvent,
                                             classroom_course::ClassroomCourseState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The selected kind: "combo" or "indivisual".
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY selectedTypeChanged)
    // One map per series of the latest list, as the series card takes it: "title", "image", "price"
    // (a number), "totalVideos", "expiry", "durations". Made once per list: QML reads a list
    // property again at every use of the value it got from it (each row's fields, its length).
    Q_PROPERTY(QVariantList seriesRows READ seriesRows NOTIFY seriesChanged)

public:
    enum class Kind { ClassroomCourseInitial, Loading, Loaded, TypeChanged, Error };
    Q_ENUM(Kind)

    explicit ClassroomCourseBloc(std::shared_ptr<GetClassSeriesList> getSeries, QObject *parent = nullptr);

    ReplaySubject<QString> kindSubject;
    ReplaySubject<ClassSeriesListResponse> listSubject;

    QString selectedType() const { return kindSubject.valueOr(QStringLiteral("combo")); }
    QVariantList seriesRows() const { return m_seriesRows; }
    const QString &userId() const { return m_userId; }

    Q_INVOKABLE void load(const QString &categoryId) { add(classroom_course::LoadData{categoryId}); }
    Q_INVOKABLE void changeType(const QString &kind, const QString &categoryId)
    {
        add(classroom_course::ChangeType{kind, categoryId});
    }
    // The query of the course detail of the series at `row`, in order: "title", "series_id",
    // "study_type" "video_series"; as [key, value] pairs.
    Q_INVOKABLE QVariantList detailQuery(int row) const;

Q_SIGNALS:
    void selectedTypeChanged();
    void seriesChanged();

private:
    void load(const classroom_course::LoadData &e);
    QVariantList makeSeriesRows() const;

    std::shared_ptr<GetClassSeriesList> m_getSeries;
    QString m_userId;
    quint64 m_latestLoad = 0;
    QVariantList m_seriesRows;
};

} // namespace zen::classroom

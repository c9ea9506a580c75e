#pragma once
// The state holder of an alert list: the alerts of one category of one alert type, once per visit.
#include "core/bloc/bloc.h"
#include "features/new_download/domain/usecases/newdownload_usecases.h"
#include "features/new_download/presentation/bloc/download_content/download_content_event.h"
#include "features/new_download/presentation/bloc/download_content/download_content_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::new_download {

class DownloadContentBloc
    : public zen::BlocBase,
      public zen::Bloc<DownloadContentBloc, alerts::DownloadContentEvent, alerts::DownloadContentState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The loaded alerts ({"name", "image"}), the error's text ([] and "" otherwise).
    Q_PROPERTY(QVariantList alerts READ alerts NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { DownloadContentInitial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    DownloadContentBloc(std::shared_ptr<GetJobsData> jobs, std::shared_ptr<GetExamsData> exams,
                        std::shared_ptr<GetInstitutesData> institutes, QObject *parent = nullptr);

    Q_INVOKABLE void loadData(const QString &id, const QString &type) { add(alerts::LoadData{id, type}); }
    // The loaded alert at `index` as the detail route's record (newDownLoadDataOf); nothing outside
    // the list.
    Q_INVOKABLE QVariant alert(int index) const;

    QVariantList alerts() const { return fields().value(QStringLiteral("alerts")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onLoad(const alerts::LoadData &event);

    std::shared_ptr<GetJobsData> m_jobs;
    std::shared_ptr<GetExamsData> m_exams;
    std::shared_ptr<GetInstitutesData> m_institutes;
};

} // namespace zen::new_download

/*
 * Turns a request for one alert type into states that QML can bind to. loadData wraps the type
 * text in a LoadData event and passes it to add, and onLoad takes that event with three use cases
 * to draw on. The two getters keep no copy of their own: they read the current state's fields, so
 * both properties share the stateChanged signal.
 */
#pragma once
// The state holder of an alert category list: the categories of one alert type, once per visit.
#include "core/bloc/bloc.h"
#include "features/new_download/domain/usecases/newdownload_usecases.h"
#include "features/new_download/presentation/bloc/download_category/download_category_event.h"
#include "features/new_download/presentation/bloc/download_category/download_category_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::new_download {

class DownloadCategoryBloc
    : public zen::BlocBase,
      public zen::Bloc<DownloadCategoryBloc, categories::DownloadCategoryEvent, categories::DownloadCategoryState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The loaded categories ({"title", "id"}), the error's text ([] and "" otherwise).
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // Names the alternatives of DownloadCategoryState in the same order; keep the two in step when
    // a state is added.
    enum class Kind { DownloadCategoryInitial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    DownloadCategoryBloc(std::shared_ptr<GetJobCategoryData> jobs, std::shared_ptr<GetExamCategoryData> exams,
                         std::shared_ptr<GetInstituteCategoryData> institutes, QObject *parent = nullptr);

    Q_INVOKABLE void loadData(const QString &type) { add(categories::LoadData{type}); }

    // A state without this key yields an invalid QVariant, which toList turns into an empty list.
    QVariantList categories() const { return fields().value(QStringLiteral("categories")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onLoad(const categories::LoadData &event);

    std::shared_ptr<GetJobCategoryData> m_jobs;
    std::shared_ptr<GetExamCategoryData> m_exams;
    std::shared_ptr<GetInstituteCategoryData> m_institutes;
};

} // namespace zen::new_download

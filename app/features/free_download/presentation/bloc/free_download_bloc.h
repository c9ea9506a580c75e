#pragma once
// The state holder of "Free Downloads": loads the download categories once per visit. Every failure
// of the repository is a ServerFailure, whose message is the text shown.
#include "core/bloc/bloc.h"
#include "features/free_download/domain/usecases/download_usecases.h"
#include "features/free_download/presentation/bloc/download_failure_text.h"
#include "features/free_download/presentation/bloc/free_download_event.h"
#include "features/free_download/presentation/bloc/free_download_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::free_download {

class FreeDownloadBloc
    : public zen::BlocBase,
      public zen::Bloc<FreeDownloadBloc, categories::FreeDownloadEvent, categories::FreeDownloadState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The loaded categories ({"title", "id"}), the error's text ([] and "" otherwise).
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { FreeDownloadInitial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    explicit FreeDownloadBloc(std::shared_ptr<GetDownloadCategoryData> getCategories, QObject *parent = nullptr);

    Q_INVOKABLE void loadFreeDownloadData() { add(categories::LoadFreeDownloadData{}); }

    QVariantList categories() const { return fields().value(QStringLiteral("categories")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onLoad();

    std::shared_ptr<GetDownloadCategoryData> m_getCategories;
};

} // namespace zen::free_download

#pragma once
// The state holder of "New Downloads": the latest alerts, fetched each time the page comes on top.
// A newer fetch supersedes one still running, so an older reply never replaces a newer list.
#include "core/bloc/bloc.h"
#include "features/new_download/domain/usecases/newdownload_usecases.h"
#include "features/new_download/presentation/bloc/new_download_event.h"
#include "features/new_download/presentation/bloc/new_download_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::new_download {

class NewDownloadBloc : public zen::BlocBase,
                        public zen::Bloc<NewDownloadBloc, latest::NewDownloadEvent, latest::NewDownloadState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The loaded alerts ({"title", "image"}), the error's text ([] and "" otherwise).
    Q_PROPERTY(QVariantList alerts READ alerts NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { NewDownloadInitial, NewDownloadLoading, NewDownloadLoaded, NewDownloadError };
    Q_ENUM(Kind)

    explicit NewDownloadBloc(std::shared_ptr<GetNewDownloadData> getLatest, QObject *parent = nullptr);

    Q_INVOKABLE void fetchDownloadData() { add(latest::FetchDownloadDataEvent{}); }
    // The loaded alert at `index` as the detail route's extra object; nothing outside the list.
    Q_INVOKABLE QVariant alert(int index) const;

    QVariantList alerts() const { return fields().value(QStringLiteral("alerts")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onFetch();

    std::shared_ptr<GetNewDownloadData> m_getLatest;
    quint64 m_generation = 0;
};

} // namespace zen::new_download

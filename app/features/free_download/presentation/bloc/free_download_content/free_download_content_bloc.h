#pragma once
// The state holder of a download category's screen. The list shown comes from the latest successful
// reply, kept apart from the state (a failure later on leaves it as it was); the state drives the
// loading overlay and the error message.
#include "core/bloc/bloc.h"
#include "features/free_download/domain/usecases/download_usecases.h"
#include "features/free_download/presentation/bloc/free_download_content/free_download_content_event.h"
#include "features/free_download/presentation/bloc/free_download_content/free_download_content_state.h"

#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen::free_download {

class FreeDownloadContentBloc
    : public zen::BlocBase,
      public zen::Bloc<FreeDownloadContentBloc, content::FreeDownloadContentEvent, content::FreeDownloadContentState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // True once a reply has arrived.
    Q_PROPERTY(bool hasReply READ hasReply NOTIFY latestReplyChanged)
    // The documents of the latest successful reply: {"name", "pdfUrl", "opens"}; the name "" when
    // absent, "opens" when the address is one the viewer can be given.
    Q_PROPERTY(QVariantList documents READ documents NOTIFY latestReplyChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { FreeDownloadContentInitial, Loading, Loaded, Error, FileCached };
    Q_ENUM(Kind)

    explicit FreeDownloadContentBloc(std::shared_ptr<GetDownloadContentData> getContent, QObject *parent = nullptr);

    Q_INVOKABLE void loadFreeDownloadContentData(const QString &id) { add(content::LoadFreeDownloadContentData{id}); }

    const std::optional<DownloadContentResponse> &latestReply() const { return m_latest; }
    bool hasReply() const { return m_latest.has_value(); }
    QVariantList documents() const;
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

Q_SIGNALS:
    void latestReplyChanged();

private:
    void onLoad(const content::LoadFreeDownloadContentData &event);

    std::shared_ptr<GetDownloadContentData> m_getContent;
    std::optional<DownloadContentResponse> m_latest;
};

} // namespace zen::free_download

/*
 * Loads one category's documents and offers them to QML as rows. A load event emits Loading,
 * awaits the use case and ends in Loaded or Error. Rows are built on demand from the stored reply,
 * not from the current state.
 */
#include "free_download_content_bloc.h"

#include "core/util/string_extension.h"
#include "features/free_download/presentation/bloc/download_failure_text.h"

namespace zen::free_download {

FreeDownloadContentBloc::FreeDownloadContentBloc(std::shared_ptr<GetDownloadContentData> getContent, QObject *parent)
    : BlocBase(parent), Bloc(content::FreeDownloadContentInitial{}), m_getContent(std::move(getContent))
{
    on<content::LoadFreeDownloadContentData>([this](const content::LoadFreeDownloadContentData &e) { onLoad(e); });
    // No screen sends it; a Loading here would leave the overlay up with nothing to end it.
    on<content::CacheFile>([](const content::CacheFile &) {});
}

void FreeDownloadContentBloc::onLoad(const content::LoadFreeDownloadContentData &event)
{
    emitState(content::Loading{});
    await(m_getContent->call(DownloadContentBody{event.id}), [this](const Result<DownloadContentResponse> &result) {
        if (!result.hasValue()) {
            emitState(content::Error{downloadFailureText(result)});
            return;
        }
        // Stored before the signal, because documents() and hasReply() read m_latest when bindings
        // react to it. Loaded follows last, so the rows are already current when the state
        // changes.
        m_latest = result.value();
        Q_EMIT latestReplyChanged();
        emitState(content::Loaded{result.value()});
    });
}

QVariantList FreeDownloadContentBloc::documents() const
{
    QVariantList list;
    if (!m_latest)
        return list;
    for (const DownloadContentData &d : m_latest->data.value_or(QList<DownloadContentData>())) {
        const QString address = d.dfile.value_or(QString());
        // A document without "dfile" keeps its row: its address becomes "", and "opens" is false
        // before the URL check is reached.
        list << QVariantMap{{QStringLiteral("name"), d.name.value_or(QString())},
                            {QStringLiteral("pdfUrl"), address},
                            {QStringLiteral("opens"), !address.isEmpty() && StringExtension::isValidUrl(address)}};
    }
    return list;
}

} // namespace zen::free_download

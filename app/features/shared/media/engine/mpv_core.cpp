#include "mpv_core.h"

#include "core/log/log.h"
#include "mpv_library.h"

#include <QFile>
#include <QFileInfo>
#include <mpv/client.h>

namespace zen::media {

namespace {
void setOption(mpv_handle *h, const char *name, const char *value)
{
    const int rc = mpv_set_option_string(h, name, value);
    if (rc < 0)
        qCWarning(lcMedia) << "mpv option" << name << "rejected:" << mpv_error_string(rc);
}

// The file of trusted authorities the process's TLS library reads: $SSL_CERT_FILE when it names one
// (as OpenSSL, and with it Qt's connections, honours it), else the system's bundle. Empty when there is
// neither: libavformat then uses its own default store.
QByteArray certificateAuthorities()
{
    const QString named = qEnvironmentVariable("SSL_CERT_FILE");
    if (!named.isEmpty() && QFileInfo(named).isFile())
        return QFile::encodeName(named);
    for (const char *bundle : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
                               "/etc/ssl/ca-bundle.pem", "/etc/ssl/cert.pem"})
        if (QFileInfo(QString::fromLatin1(bundle)).isFile())
            return QByteArray(bundle);
    return QByteArray();
}
} // namespace

std::shared_ptr<MpvCore> MpvCore::create()
{
    // The library is opened here, by the first player (the failure is logged there).
    if (!mpvLibraryAvailable())
        return nullptr;
    mpv_handle *h = mpv_create();
    if (!h) {
        qCCritical(lcMedia) << "mpv could not be created (is LC_NUMERIC \"C\"?)";
        return nullptr;
    }
    // Video goes only through the render API; the application owns every window, key and script.
    setOption(h, "vo", "libmpv");
    setOption(h, "hwdec", "auto-safe");
    // At the end the last frame stays and the file stays loaded, so the player can seek back.
    setOption(h, "keep-open", "yes");
    setOption(h, "idle", "yes");
    setOption(h, "load-scripts", "no");
    setOption(h, "ytdl", "no");
    setOption(h, "osc", "no");
    setOption(h, "input-default-bindings", "no");
    setOption(h, "input-vo-keyboard", "no");
    setOption(h, "terminal", "no");
    // mpv_render_context_render would otherwise wait for the frame's display time on the render
    // thread (the GUI thread under the basic render loop).
    setOption(h, "video-timing-offset", "0");
    setOption(h, "audio-client-name", "Zenvaro");
    // Streams over https are checked like every other connection of the client: the certificate
    // against the system's authorities, and the host name. mpv checks nothing unless told.
    setOption(h, "tls-verify", "yes");
    if (const QByteArray authorities = certificateAuthorities(); !authorities.isEmpty())
        setOption(h, "tls-ca-file", authorities.constData());
    if (const int rc = mpv_initialize(h); rc < 0) {
        qCCritical(lcMedia) << "mpv could not be initialised:" << mpv_error_string(rc);
        mpv_terminate_destroy(h);
        return nullptr;
    }
    mpv_request_log_messages(h, "warn");
    return std::shared_ptr<MpvCore>(new MpvCore(h));
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(m_handle);
}

} // namespace zen::media

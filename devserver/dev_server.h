#pragma once
// The stand-in service that the client is tested and demonstrated against. It speaks the service's
// protocol (endpoints under "/v_123_new_api/", form-encoded POST in, JSON out), serves static files
// with HTTP Range support, keeps per-user state in memory (seeded from JSON files), records every
// request and can be told, per endpoint, to answer with another status, raw body or delay.
// It listens on 127.0.0.1 only.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtHttpServer/QHttpServerRequest>

#include "multipart_decoder.h"
#include "static_files.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace devserver {

using Json = nlohmann::ordered_json;

// The seed folder in the source tree (users.json, courses.json, static/ ...).
QString defaultDataDir();
// The media the build makes (the recorded class clip, the class notes PDF, the cover pictures),
// served under "/media/".
QString defaultMediaDir();

class DevServer : public QObject {
    Q_OBJECT

public:
    struct Override {
        int status = 200;
        std::optional<QByteArray> body; // absent: the endpoint's own body with the status above
        int delayMs = 0;
        int times = 0; // 0: until cleared; n > 0: only the next n requests, then the endpoint is itself again
    };

    struct RecordedRequest {
        QString method;                      // "GET", "POST", ...
        QString path;                        // decoded URL path, e.g. "/v_123_new_api/new_user_login"
        QString endpoint;                    // the name after "/v_123_new_api/", empty for other paths
        QByteArray body;                     // raw, as received
        QList<QPair<QString, QString>> form; // the form body decoded (the URL query for a GET); for a
                                             // multipart body its text parts (those without a filename)
        QByteArray contentType;
        QList<MultipartPart> parts; // a multipart body's parts in order; empty for other bodies

        // The first value of a form field, or the empty text.
        QString value(const QString &key) const;
        // The first part named `name`, or null.
        const MultipartPart *part(const QString &name) const;
    };

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QByteArray allow; // the Allow header of a 405; empty: none
    };

    using Handler = std::function<Reply(const RecordedRequest &req)>;
    using Methods = QHttpServerRequest::Methods;
    static constexpr QHttpServerRequest::Method Get = QHttpServerRequest::Method::Get;
    static constexpr QHttpServerRequest::Method Post = QHttpServerRequest::Method::Post;

    explicit DevServer(QString dataDir = defaultDataDir(), QObject *parent = nullptr);
    ~DevServer() override;

    // Listens on 127.0.0.1 (0 picks a free port); gives the port, or 0 when listening failed.
    quint16 listen(quint16 port = 0);
    QUrl baseUrl() const;
    QString dataDir() const;
    // Files under "/media/<relative path>", served like "/files/" (ranges, confined to the folder).
    QString mediaDir() const;
    void setMediaDir(QString dir);
    // A temporary folder for the files that endpoints receive (uploaded profile pictures), served
    // under "/uploads/<relative path>" like "/files/". Made at first use, emptied by reset() and
    // removed with the server.
    QString uploadDir();

    // Endpoints answer at "/v_123_new_api/<name>"; a name that begins with "/" is a page outside the
    // API at that very path. Each declares the method the service uses for it (DevServer::Post for a
    // form or multipart body, DevServer::Get for a list without input); any other method answers 405
    // with an Allow header, whatever override is set.
    void addEndpoint(const QString &name, Methods methods, Handler handler);
    // The names given to addEndpoint (API endpoints and pages), sorted.
    QStringList endpointNames() const;

    // Keyed like addEndpoint: the endpoint's name, or the full path of a page.
    void setOverride(const QString &endpoint, Override o);
    void clearOverrides();

    // Faults of file downloads, keyed by the decoded path ("/media/clip.mp4"; any query matches).
    void setDownloadFault(const QString &path, DownloadFault fault);
    void clearDownloadFaults();
    // File bodies ("/files/", "/media/") being sent right now; the most at once and the number
    // started since the last resetTransfers().
    TransferCounter transfers() const;
    void resetTransfers();

    // Sessions: a student whose session was expired gets "Session Expired" from the endpoints that
    // check it until the next sign-in (login, phone code, new password) renews it.
    void expireSession(const QString &userId);
    void renewSession(const QString &userId);
    bool isSessionExpired(const QString &userId) const;

    QList<RecordedRequest> requests() const;
    void clearRequests();
    int requestCount(const QString &path) const;

    // The mutable state: one JSON value per seed file (users.json gives state()["users"]), plus what
    // the endpoints add while running (codes waiting to be confirmed, ...).
    Json &state();
    const Json &state() const;
    // The state as tests may see it: every "password" entry (salted hashes) left out.
    Json publicState() const;
    // State back to the seed; recorded requests, overrides, download faults and expired sessions
    // cleared; the transfer counts start again.
    void reset();

    // A JSON answer. "{{base}}" inside its texts becomes baseUrl(), so seeded URLs of pictures and
    // videos point at this server whatever port it got.
    Reply jsonReply(const Json &body, int status = 200) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace devserver

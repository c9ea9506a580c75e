/*
 * Runs a local HTTP server that answers API calls from seeded in-memory JSON and serves files from
 * three folders. Each request enters one dispatcher, which handles control actions first, then
 * decodes and records the request, and finally serves a file or looks up an endpoint. Overrides
 * and download faults set beforehand change those answers and may expire after a number of uses.
 * Handlers work on the shared state, which a reset rebuilds from the seed files. Listening must
 * come before replies that contain the server's own address, since the port is known only from
 * then on.
 */
#include "dev_server.h"

#include "control_endpoints.h"
#include "endpoints.h"
#include "form_decoder.h"
#include "static_files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerResponder>

// Debug messages, including the line for each request, stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcDevServer, "devserver", QtInfoMsg)

namespace devserver {

namespace {

// Each prefix ends in a slash, so cutting off its length leaves a relative name: "/media/a/b.mp4"
// becomes "a/b.mp4".
const QString kApiPrefix = QStringLiteral("/v_123_new_api/");
const QString kFilesPrefix = QStringLiteral("/files/");
const QString kMediaPrefix = QStringLiteral("/media/");
const QString kUploadsPrefix = QStringLiteral("/uploads/");
const QString kControlPrefix = QStringLiteral("/__control/");

QString methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("OTHER");
    }
}

// Header names are case-insensitive in HTTP, hence the comparison. The first match wins, and an
// absent header gives an empty array.
QByteArray header(const QHttpServerRequest &request, QByteArrayView name)
{
    for (const auto &[key, value] : request.headers()) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Works in place and at any depth, so callers pass a copy if the original must keep its passwords.
// Only the exact key "password" is removed, and before the loop, as erasing during iteration would
// upset the iterators.
void stripPasswords(Json &value)
{
    if (value.is_object()) {
        value.erase("password");
        for (auto &[key, child] : value.items())
            stripPasswords(child);
    } else if (value.is_array()) {
        for (auto &child : value)
            stripPasswords(child);
    }
}

// QAbstractHttpServer hands over the parsed request with its socket; everything else happens in
// DevServer so that all paths (API, files, control) share one dispatcher.
class HttpFrontend final : public QAbstractHttpServer {
public:
    using Dispatch = std::function<void(const QHttpServerRequest &, QHttpServerResponder &&)>;
    explicit HttpFrontend(Dispatch dispatch) : m_dispatch(std::move(dispatch)) { }

protected:
    // Returning true claims the request for good: the responder has been moved into the
    // dispatcher, which must see that it gets answered.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        m_dispatch(request, makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    Dispatch m_dispatch;
};

} // namespace

QString defaultDataDir()
{
    return QStringLiteral(ZEN_DEVSERVER_DATA_DIR);
}

QString defaultMediaDir()
{
    return QStringLiteral(ZEN_DEVSERVER_MEDIA_DIR);
}

// The first pair with the key wins. A missing key and an empty value both come back as an empty
// string.
QString DevServer::RecordedRequest::value(const QString &key) const
{
    for (const auto &[k, v] : form) {
        if (k == key)
            return v;
    }
    return {};
}

// The pointer leads into this request's own list, so it is valid only while the request lives and
// its parts are unchanged.
const MultipartPart *DevServer::RecordedRequest::part(const QString &name) const
{
    for (const MultipartPart &p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

struct DevServer::Private {
    struct Endpoint {
        Handler handler;
        Methods methods;
    };

    DevServer *q;
    QString dataDir;
    QString mediaDir = defaultMediaDir();
    // Created on first use. Destroying the QTemporaryDir deletes the folder with its uploads.
    std::unique_ptr<QTemporaryDir> uploads;
    quint16 port = 0;
    QHash<QString, Endpoint> endpoints;
    // Keyed by the endpoint name without the API prefix, or by the full path for pages outside the
    // API. Download faults are keyed by the full path in both cases.
    QHash<QString, Override> overrides;
    QHash<QString, DownloadFault> downloadFaults;
    // Shared with the file serving, which gets its own reference to the counters, so they can
    // outlive this object.
    std::shared_ptr<TransferCounter> transfers = std::make_shared<TransferCounter>();
    QSet<QString> expiredSessions;
    QList<RecordedRequest> recorded;
    Json state = Json::object();
    // Declared last so that it is destroyed first: no request or delayed answer can then reach
    // members that are already gone.
    HttpFrontend http;

    Private(DevServer *owner, QString dir)
        : q(owner),
          dataDir(std::move(dir)),
          http([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
              dispatch(request, std::move(responder));
          })
    {
    }

    void loadSeed();
    void dispatch(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    Reply endpointReply(const QString &key, const RecordedRequest &req, QHttpServerRequest::Method method,
                        const std::optional<Override> &o);
    void answer(QHttpServerResponder &&responder, const Reply &reply, int delayMs);
};

// Each file becomes one top-level key named after it, so classroom.json fills state["classroom"].
// A file that cannot be read or parsed is logged and its key stays absent, while the others still
// load. The old content is dropped first, so references into it do not survive a reload.
void DevServer::Private::loadSeed()
{
    state = Json::object();
    const QDir dir(dataDir);
    if (!dir.exists())
        qCWarning(lcDevServer) << "data folder not found, starting without seed:" << dataDir;
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            qCCritical(lcDevServer) << "cannot read seed file" << file.fileName();
            continue;
        }
        Json value = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (value.is_discarded()) {
            qCCritical(lcDevServer) << "seed file is not valid JSON:" << file.fileName();
            continue;
        }
        state[QFileInfo(name).completeBaseName().toStdString()] = std::move(value);
    }
}

void DevServer::Private::dispatch(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    // Overrides and faults are matched against this decoded form: a request for "/media/a%20b.mp4"
    // looks up "/media/a b.mp4".
    const QString path = request.url().path(QUrl::FullyDecoded);

    if (path.startsWith(kControlPrefix)) {
        RecordedRequest req{methodName(request.method()),   path, {}, request.body(), {},
                            header(request, "Content-Type")};
        answer(std::move(responder), controlReply(*q, path.mid(kControlPrefix.size()), req), 0);
        return;
    }

    RecordedRequest req;
    req.method = methodName(request.method());
    req.path = path;
    req.body = request.body();
    req.contentType = header(request, "Content-Type");
    if (path.startsWith(kApiPrefix))
        req.endpoint = path.mid(kApiPrefix.size());
    // Multipart fields without a filename are copied into the form as well, so handlers read them
    // with value() whatever the encoding. File parts stay in the parts list only. An unreadable
    // multipart body leaves both empty, yet the request is still recorded and answered.
    if (const auto boundary = multipartBoundary(req.contentType)) {
        if (auto parts = decodeMultipart(req.body, *boundary)) {
            req.parts = std::move(*parts);
            for (const MultipartPart &part : req.parts)
                if (!part.filename)
                    req.form.append({part.name, QString::fromUtf8(part.data)});
        } else {
            qCWarning(lcDevServer).noquote() << req.method << path << "multipart body not readable";
        }
    } else if (!req.body.isEmpty() && !req.contentType.startsWith("multipart/") &&
               !req.contentType.startsWith("application/json")) {
        // JSON bodies are left out and remain available as raw bytes. A body without a content
        // type is read as a form.
        req.form = decodeForm(req.body);
    } else if (req.body.isEmpty()) {
        // The query stands in for the form when there is no body. It is passed on still encoded,
        // so that an escaped "&" in "q=a%26b" is not taken for a separator.
        req.form = decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
    }
    // Recording comes before any routing, so requests that end in 404 or 405 are listed too.
    recorded.append(req);

    const bool media = path.startsWith(kMediaPrefix);
    const bool uploaded = path.startsWith(kUploadsPrefix);
    if (path.startsWith(kFilesPrefix) || media || uploaded) {
        if (request.method() != QHttpServerRequest::Method::Get) {
            answer(std::move(responder), q->jsonReply({{"Success", false}, {"Message", "Method not allowed"}}, 405), 0);
            return;
        }
        qCDebug(lcDevServer).noquote() << req.method << path;
        const QString root = media ? mediaDir : uploaded ? q->uploadDir() : dataDir + QStringLiteral("/static");
        const qsizetype prefix = media ? kMediaPrefix.size() : uploaded ? kUploadsPrefix.size() : kFilesPrefix.size();
        DownloadFault fault;
        // The fault is copied before its entry is counted down, because erasing invalidates the
        // iterator. With times at 2, the first GET leaves 1 and the second removes the entry,
        // though it still gets the fault.
        if (const auto it = downloadFaults.find(path); it != downloadFaults.end()) {
            fault = *it;
            if (it->times == 1)
                downloadFaults.erase(it);
            else if (it->times > 1)
                --it->times;
        }
        // The file serving takes over the responder here, so endpoint overrides and their delays
        // do not apply to files.
        serveStaticFile(root, path.mid(prefix), header(request, "Range"), std::move(responder), fault, transfers);
        return;
    }

    // Paths outside the API (pages such as a viewer) are registered under their full path.
    const QString key = req.endpoint.isEmpty() ? path : req.endpoint;
    // A copy: the handler may change the overrides.
    const std::optional<Override> o = overrides.contains(key) ? std::optional(overrides.value(key)) : std::nullopt;
    // A use is counted before the endpoint is consulted, so a request refused for its method
    // spends one too. Doing it before the handler runs also keeps this step from touching an
    // override the handler sets.
    if (o && o->times > 0) {
        if (o->times == 1)
            overrides.remove(key);
        else
            overrides[key].times = o->times - 1;
    }
    const Reply reply = endpointReply(key, req, request.method(), o);
    qCDebug(lcDevServer).noquote() << req.method << path << reply.status;
    answer(std::move(responder), reply, o ? o->delayMs : 0);
}

// The order decides the answer: a wrong method gives 405, then an override with a body replaces
// the handler, and only then does the handler run. An override with a body also answers names that
// were never registered.
DevServer::Reply DevServer::Private::endpointReply(const QString &key, const RecordedRequest &req,
                                                   QHttpServerRequest::Method method, const std::optional<Override> &o)
{
    const auto it = endpoints.constFind(key);
    // The method is part of the endpoint's contract: no override answers a wrong one.
    if (it != endpoints.cend() && !it->methods.testFlag(method)) {
        Reply refused = q->jsonReply({{"Success", false}, {"Message", "Method not allowed"}}, 405);
        QByteArrayList allowed;
        if (it->methods.testFlag(QHttpServerRequest::Method::Get))
            allowed << "GET";
        if (it->methods.testFlag(QHttpServerRequest::Method::Post))
            allowed << "POST";
        refused.allow = allowed.join(", ");
        return refused;
    }
    // This body is sent verbatim: it does not pass through jsonReply, so "{{base}}" in it is not
    // replaced.
    if (o && o->body)
        return Reply{o->status, *o->body, "application/json"};

    Reply reply;
    if (it == endpoints.cend()) {
        reply = q->jsonReply({{"Success", false}, {"Message", "Unknown endpoint"}}, 404);
    } else {
        try {
            reply = it->handler(req);
        } catch (const std::exception &e) {
            // A seed with a mistyped value must show up as a failing request, not a dead server.
            qCCritical(lcDevServer) << "endpoint" << key << "failed:" << e.what();
            reply = q->jsonReply({{"Success", false}, {"Message", "Internal error"}}, 500);
        }
    }
    // By now the handler has run, and its changes to the state remain even if the status reports a
    // failure. An unregistered endpoint overridden with 503 and no body gives the "Unknown
    // endpoint" text with status 503.
    if (o)
        reply.status = o->status;
    return reply;
}

void DevServer::Private::answer(QHttpServerResponder &&responder, const Reply &reply, int delayMs)
{
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
    // Only refusals for a wrong method carry an Allow value; they go out at once, whatever the
    // override's delay.
    if (!reply.allow.isEmpty()) {
        responder.write(reply.body, {{"Content-Type", reply.contentType}, {"Allow", reply.allow}}, status);
        return;
    }
    if (delayMs <= 0) {
        responder.write(reply.body, {{"Content-Type", reply.contentType}}, status);
        return;
    }
    // The responder keeps a raw pointer to its socket, which the HTTP server deletes (later) once the
    // client disconnects; so the socket is watched here and a late answer to a vanished client is
    // dropped instead of written. The context object cancels the timer when the server goes first.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    // The reply is captured by value because the caller's object is gone when the timer fires. The
    // responder can only be moved, so a shared pointer keeps it alive inside the callback.
    QTimer::singleShot(delayMs, &http, [held, socket = QPointer<QTcpSocket>(held->socket()), reply, status] {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            qCDebug(lcDevServer) << "client went away before its delayed answer; dropped";
            return;
        }
        held->write(reply.body, {{"Content-Type", reply.contentType}}, status);
    });
}

DevServer::DevServer(QString dataDir, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(this, std::move(dataDir)))
{
    d->loadSeed();
    registerAccountsEndpoints(*this);
    registerHomeEndpoints(*this);
    registerTestSeriesEndpoints(*this);
    registerClassroomEndpoints(*this);
    registerDownloadsEndpoints(*this);
    registerAlertsEndpoints(*this);
    registerInfoEndpoints(*this);
    registerOthersEndpoints(*this);
    registerModulesEndpoints(*this);
    registerPaymentEndpoints(*this);
    registerPlayersEndpoints(*this);
}

// Defined here because the unique_ptr needs the complete Private type to delete it.
DevServer::~DevServer() = default;

// Binds to the loopback address only. Port 0 lets the system choose a free one; the result is the
// port actually used, or 0 on failure.
quint16 DevServer::listen(quint16 port)
{
    d->port = d->http.listen(QHostAddress::LocalHost, port);
    return d->port;
}

QUrl DevServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(d->port));
}

QString DevServer::dataDir() const
{
    return d->dataDir;
}

QString DevServer::mediaDir() const
{
    return d->mediaDir;
}

// Takes effect with the next media request, and reset() does not undo it.
void DevServer::setMediaDir(QString dir)
{
    d->mediaDir = std::move(dir);
}

// The path is not constant: after a reset the next call creates a new, empty folder, so callers
// should ask again instead of keeping it.
QString DevServer::uploadDir()
{
    if (!d->uploads || !d->uploads->isValid())
        d->uploads = std::make_unique<QTemporaryDir>();
    return d->uploads->path();
}

// Registering a name again replaces its handler and its methods.
void DevServer::addEndpoint(const QString &name, Methods methods, Handler handler)
{
    d->endpoints.insert(name, {std::move(handler), methods});
}

QStringList DevServer::endpointNames() const
{
    // QHash has no stable order, so the names are sorted to give a repeatable list.
    QStringList names = d->endpoints.keys();
    names.sort();
    return names;
}

// Replaces an earlier override for the same endpoint, including its remaining uses.
void DevServer::setOverride(const QString &endpoint, Override o)
{
    d->overrides.insert(endpoint, std::move(o));
}

void DevServer::clearOverrides()
{
    d->overrides.clear();
}

void DevServer::setDownloadFault(const QString &path, DownloadFault fault)
{
    d->downloadFaults.insert(path, fault);
}

void DevServer::clearDownloadFaults()
{
    d->downloadFaults.clear();
}

TransferCounter DevServer::transfers() const
{
    return *d->transfers;
}

// Running transfers still count, so active is kept and becomes the new peak: active 2, peak 5,
// started 9 turns into 2, 2, 0. The counters are changed in place because file serving shares the
// same object.
void DevServer::resetTransfers()
{
    d->transfers->peak = d->transfers->active;
    d->transfers->started = 0;
}

// The dispatcher does not check this set; a handler has to ask isSessionExpired() for the mark to
// matter.
void DevServer::expireSession(const QString &userId)
{
    d->expiredSessions.insert(userId);
}

void DevServer::renewSession(const QString &userId)
{
    d->expiredSessions.remove(userId);
}

bool DevServer::isSessionExpired(const QString &userId) const
{
    return d->expiredSessions.contains(userId);
}

QList<DevServer::RecordedRequest> DevServer::requests() const
{
    return d->recorded;
}

void DevServer::clearRequests()
{
    d->recorded.clear();
}

// Compares the full decoded path, API prefix included, and counts requests of every method.
int DevServer::requestCount(const QString &path) const
{
    return int(std::count_if(d->recorded.cbegin(), d->recorded.cend(),
                             [&](const RecordedRequest &r) { return r.path == path; }));
}

// Changes made through this reference live in memory only and last until reset().
Json &DevServer::state()
{
    return d->state;
}

const Json &DevServer::state() const
{
    return d->state;
}

Json DevServer::publicState() const
{
    Json copy = d->state;
    stripPasswords(copy);
    return copy;
}

// Endpoints, port and media folder are kept, so the server goes on listening at the same address.
void DevServer::reset()
{
    d->loadSeed();
    d->recorded.clear();
    d->overrides.clear();
    d->downloadFaults.clear();
    d->expiredSessions.clear();
    d->uploads.reset();
    resetTransfers();
}

DevServer::Reply DevServer::jsonReply(const Json &body, int status) const
{
    // Invalid UTF-8 in a string is replaced instead of making dump() throw.
    QByteArray text = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    text.replace("{{base}}", baseUrl().toString().toUtf8());
    return Reply{status, text, "application/json"};
}

} // namespace devserver

#pragma once
// The one choke point of every service request: the address under "/v_123_new_api/", the
// "BODY: " and "RESPONSE: " debug lines with passwords and one-time codes masked, the status rule
// (anything but 200 is a ServerException without a message) and the strict decode of the reply.
#include "core/json/json.h"
#include "core/network/http_client.h"

#include <QCoroTask>
#include <memory>

namespace zen {

inline constexpr const char *ApiBasePath = "/v_123_new_api/";

enum class BodyLog {
    BeforeSending,  // log "BODY: " before the request goes out
    AfterAnswer,    // log it once the answer has arrived
    BeforeAndAfter, // log it before the request goes out and the same line again once the answer is there
    WithUrl,        // "BODY: <map> || URL: <the request's address>", before the request goes out
    None,           // this request logs no body
};

// How the answer is logged (always masked).
enum class AnswerLog {
    Full,            // "RESPONSE: <status> || <body>", before the status check
    ResponseBody,    // "response: <body>", before the status check
    ResponseDecoded, // "response: <decoded reply as a map>", only once a 200 answer has been decoded
    BodyAfterOk,     // "RESPONSE: <body>", only after a 200 status
};

// What an answer with a status other than 200 raises (its body is never read).
enum class NonOkStatus {
    ServerException, // a ServerException without a message
    LoadFailed,      // a PlainError "Failed to load data", which escapes the repositories
};

inline constexpr const char *LoadFailedMessage = "Failed to load data";

// Everything a request can vary besides its endpoint and body.
struct RequestOptions {
    BodyLog body = BodyLog::BeforeSending;
    AnswerLog answer = AnswerLog::Full;
    TopLevelNull topLevelNull = TopLevelNull::Refused;
    NonOkStatus nonOk = NonOkStatus::ServerException;
};

// The address of an endpoint on the configured service host.
QUrl apiUrl(const HttpClient &http, const QString &endpoint);

// Form fields from a writer's map, in the map's order; null becomes "", other values their text.
FormFields formFields(const Json &body);

// The masked text of a body map and of a raw reply: the values of the fields listed in the masked-key
// table (api_request.cpp: passwords, codes, meeting and payment secrets, e-mail, phone, name and
// address) become "******". A reply keeps
// every other character as it came, whether it is JSON (also cut-off or invalid) or form pairs.
QString maskedBodyText(const Json &body);
QString maskedReplyText(const QByteArray &reply);

// POST the body's fields form-encoded and decode the JSON object of the reply.
QCoro::Task<Json> postForm(HttpClient &http, QString endpoint, Json body, BodyLog log = BodyLog::BeforeSending);
QCoro::Task<Json> postForm(HttpClient &http, QString endpoint, Json body, RequestOptions options);
// POST without a body (so no "BODY: " line, whatever `options.body` says).
QCoro::Task<Json> postEmpty(HttpClient &http, QString endpoint, RequestOptions options = {});
// GET without input (so no "BODY: " line).
QCoro::Task<Json> getJson(HttpClient &http, QString endpoint);
QCoro::Task<Json> getJson(HttpClient &http, QString endpoint, RequestOptions options);
// Multipart POST of the body's fields (in the map's order) and files. With the "BODY: " line goes a
// "FILES: " line, "[<field> || <file name>, ...]", each name as the request carries it. A file that
// can't be read sends nothing and throws FileReadException.
QCoro::Task<Json> postMultipart(HttpClient &http, QString endpoint, Json fields, QList<MultipartFile> files,
                                RequestOptions options = {});

// The text of a "FILES: " line's list.
QString filesText(const QList<MultipartFile> &files);

// Checks the status, logs the answer and decodes it. Public so that callers with their own
// transport step (and tests) share the rule.
Json decodeReply(const QString &endpoint, const HttpResponse &response, AnswerLog log = AnswerLog::Full,
                 TopLevelNull null = TopLevelNull::Refused);
Json decodeReply(const QString &endpoint, const HttpResponse &response, const RequestOptions &options);

} // namespace zen

#include "api_request.h"

#include "core/error/exceptions.h"
#include "core/log/log.h"

#include <QRegularExpression>
#include <QSet>

namespace zen {

namespace {

const QSet<QString> &secretKeys()
{
    static const QSet<QString> keys = {
        QStringLiteral("password"),
        QStringLiteral("confirmpassword"),
        QStringLiteral("confirm_password"),
        QStringLiteral("old_password"),
        QStringLiteral("new_password"),
        QStringLiteral("otp"),
        QStringLiteral("code"),
        QStringLiteral("forgotten_password_code"),
        // Secrets of replies (lower case: keys are compared lower-cased).
        QStringLiteral("appkey"),
        QStringLiteral("appsecret"),
        QStringLiteral("jwt_key"),
        QStringLiteral("zoom_meeting_pass"),
        QStringLiteral("signature"),
        QStringLiteral("txn_token"),
    };
    return keys;
}

const QString Mask = QStringLiteral("******");

Json masked(const Json &v)
{
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (secretKeys().contains(toQString(it.key()).toLower()) && !it.value().is_null())
                out[it.key()] = toStd(Mask);
            else
                out[it.key()] = masked(it.value());
        }
        return out;
    }
    if (v.is_array()) {
        Json out = Json::array();
        for (const Json &item : v)
            out.push_back(masked(item));
        return out;
    }
    return v;
}

} // namespace

QUrl apiUrl(const HttpClient &http, const QString &endpoint)
{
    QUrl url = http.serviceHost();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1String(ApiBasePath) + endpoint);
    return url;
}

FormFields formFields(const Json &body)
{
    FormFields fields;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const Json &v = it.value();
        QString value;
        if (v.is_string())
            value = toQString(v.get_ref<const std::string &>());
        else if (!v.is_null())
            value = toQString(v.dump());
        fields.append({toQString(it.key()), value});
    }
    return fields;
}

QString maskedBodyText(const Json &body)
{
    return mapText(masked(body));
}

QString maskedReplyText(const QByteArray &reply)
{
    Json parsed = Json::parse(reply.constBegin(), reply.constEnd(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_structured())
        return toQString(masked(parsed).dump());
    // Not JSON: hide anything that looks like a secret key followed by a value.
    static const QRegularExpression re(
        QStringLiteral(
            R"((\"?(?:password|confirmpassword|confirm_password|old_password|new_password|otp|code|forgotten_password_code|appKey|appSecret|jwt_key|zoom_meeting_pass|signature|TXN_TOKEN)\"?\s*[:=]\s*)(\"[^\"]*\"|[^,&}\s]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(reply);
    text.replace(re, QStringLiteral("\\1") + Mask);
    return text;
}

static void logBody(const Json &body)
{
    qCDebug(lcNetwork).noquote() << "BODY: " + maskedBodyText(body);
}

Json decodeReply(const QString &endpoint, const HttpResponse &response, AnswerLog log, TopLevelNull null)
{
    if (log == AnswerLog::Full)
        qCDebug(lcNetwork).noquote()
            << QStringLiteral("RESPONSE: %1 || %2").arg(response.status).arg(maskedReplyText(response.body));
    else if (log == AnswerLog::ResponseBody)
        qCDebug(lcNetwork).noquote() << QStringLiteral("response: ") + maskedReplyText(response.body);
    if (response.status != 200)
        throw ServerException();
    if (log == AnswerLog::BodyAfterOk)
        qCDebug(lcNetwork).noquote() << QStringLiteral("RESPONSE: ") + maskedReplyText(response.body);
    Json reply;
    try {
        reply = parseJsonObject(response.body, null);
    } catch (const ZenException &e) {
        qCCritical(lcNetwork).noquote() << endpoint + QStringLiteral(": ") + e.text();
        throw;
    }
    if (log == AnswerLog::ResponseDecoded)
        qCDebug(lcNetwork).noquote() << QStringLiteral("response: ") + maskedBodyText(reply);
    return reply;
}

static void requireHost(const HttpClient &http)
{
    if (!http.serviceHost().isValid() || http.serviceHost().host().isEmpty())
        throw NetworkException(NetworkException::Kind::Other, QStringLiteral("No service host is configured"));
}

QCoro::Task<Json> postForm(HttpClient &http, QString endpoint, Json body, BodyLog log)
{
    return postForm(http, std::move(endpoint), std::move(body), RequestOptions{.body = log});
}

QCoro::Task<Json> postForm(HttpClient &http, QString endpoint, Json body, RequestOptions options)
{
    requireHost(http);
    if (options.body == BodyLog::BeforeSending || options.body == BodyLog::BeforeAndAfter)
        logBody(body);
    const HttpResponse response = co_await http.postForm(apiUrl(http, endpoint), formFields(body));
    if (options.body == BodyLog::AfterAnswer || options.body == BodyLog::BeforeAndAfter)
        logBody(body);
    co_return decodeReply(endpoint, response, options.answer, options.topLevelNull);
}

QCoro::Task<Json> postEmpty(HttpClient &http, QString endpoint, RequestOptions options)
{
    requireHost(http);
    const HttpResponse response = co_await http.postEmpty(apiUrl(http, endpoint));
    co_return decodeReply(endpoint, response, options.answer, options.topLevelNull);
}

QCoro::Task<Json> getJson(HttpClient &http, QString endpoint)
{
    requireHost(http);
    const HttpResponse response = co_await http.get(apiUrl(http, endpoint));
    co_return decodeReply(endpoint, response);
}

QCoro::Task<Json> postMultipart(HttpClient &http, QString endpoint, Json fields, QList<MultipartFile> files)
{
    requireHost(http);
    logBody(fields);
    const HttpResponse response =
        co_await http.postMultipart(apiUrl(http, endpoint), formFields(fields), std::move(files));
    co_return decodeReply(endpoint, response);
}

} // namespace zen

#include "api_request.h"

#include "core/error/exceptions.h"
#include "core/log/log.h"
#include "core/log/log_address.h"

#include <QUrl>

#include <string_view>

namespace zen {

namespace {

// Every field whose value the "BODY: " and "RESPONSE: " lines hide, compared without regard to case:
// secrets and the student's personal data, which no build's log shows. A feature whose requests or
// answers carry another secret adds its key here, one line.
constexpr std::string_view MaskedKeys[] = {
    "password",
    "confirmpassword",
    "confirm_password",
    "oldpassword",
    "old_password",
    "new_password",
    "otp",
    "code",
    "forgotten_password_code",
    // live-class meeting credentials
    "appKey",
    "appSecret",
    "jwt_key",
    "zoom_meeting_pass",
    "signature",
    // payment gateway
    "TXN_TOKEN",
    // the student's personal data: e-mail, phone, name and address
    "email",
    "phone",
    "contact",
    "name",
    "first_name",
    "last_name",
    "address",
    "city",
    "state",
};

const QString Mask = QStringLiteral("******");

bool isMaskedKey(QStringView key)
{
    for (const std::string_view k : MaskedKeys)
        if (key.compare(QLatin1String(k.data(), qsizetype(k.size())), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Json masked(const Json &v)
{
    if (v.is_object()) {
        Json out = Json::object();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (isMaskedKey(toQString(it.key())) && !it.value().is_null())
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

// The reply's text with the masked values replaced and every other character kept. It reads the text
// as JSON tokens where it can (strings with their escapes, whether or not the whole is valid or
// complete JSON) and as form pairs elsewhere, so a damaged or cut-off answer is masked as well as a
// good one.
class ReplyMasker {
public:
    explicit ReplyMasker(const QString &text) : m_in(text), m_n(text.size()) { }

    QString run()
    {
        qsizetype i = 0;
        while (i < m_n) {
            if (m_in[i] == QLatin1Char('"'))
                i = string(i);
            else if (isFormKeyChar(m_in[i]) && (i == 0 || !isFormKeyChar(m_in[i - 1])))
                i = formPair(i, m_n);
            else
                m_out += m_in[i++];
        }
        return m_out;
    }

private:
    static bool isFormKeyChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
               c == QLatin1Char('%') || c == QLatin1Char('+');
    }

    struct StringSpan {
        qsizetype end; // just past the closing quote, or the end of a cut-off text
        bool closed;   // the closing quote is there
    };
    // The string that opens at `i`; an escaped quote does not close it.
    StringSpan stringAt(qsizetype i) const
    {
        for (qsizetype j = i + 1; j < m_n; ++j) {
            if (m_in[j] == QLatin1Char('\\'))
                ++j;
            else if (m_in[j] == QLatin1Char('"'))
                return {j + 1, true};
        }
        return {m_n, false};
    }
    qsizetype skipSpace(qsizetype i) const
    {
        while (i < m_n && m_in[i].isSpace())
            ++i;
        return i;
    }

    // The text of a JSON string's content, escapes resolved (for comparing keys).
    static QString unescaped(QStringView raw)
    {
        QString out;
        for (qsizetype j = 0; j < raw.size(); ++j) {
            if (raw[j] != QLatin1Char('\\') || j + 1 >= raw.size()) {
                out += raw[j];
                continue;
            }
            const QChar e = raw[++j];
            if (e == QLatin1Char('u') && j + 4 < raw.size()) {
                bool ok = false;
                const ushort code = raw.mid(j + 1, 4).toUShort(&ok, 16);
                if (ok) {
                    out += QChar(code);
                    j += 4;
                    continue;
                }
            }
            out += e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('t') ? QChar(u'\t') : e;
        }
        return out;
    }

    // A string at `i`: a key (followed by ':') whose value may be masked, or a plain string whose
    // content may hold form pairs.
    qsizetype string(qsizetype i)
    {
        const auto [end, closed] = stringAt(i);
        const qsizetype colon = skipSpace(end);
        if (closed && colon < m_n && m_in[colon] == QLatin1Char(':')) {
            m_out += QStringView(m_in).mid(i, colon + 1 - i);
            if (!isMaskedKey(unescaped(QStringView(m_in).mid(i + 1, end - i - 2))))
                return colon + 1;
            const qsizetype v = skipSpace(colon + 1);
            m_out += QStringView(m_in).mid(colon + 1, v - colon - 1);
            return maskValue(v);
        }
        // Form pairs inside a string end with it.
        const qsizetype contentEnd = closed ? end - 1 : end;
        m_out += QLatin1Char('"');
        qsizetype j = i + 1;
        while (j < contentEnd) {
            if (isFormKeyChar(m_in[j]) && (j == i + 1 || !isFormKeyChar(m_in[j - 1])))
                j = formPair(j, contentEnd);
            else
                m_out += m_in[j++];
        }
        if (closed)
            m_out += QLatin1Char('"');
        return end;
    }

    // The value that starts at `v` (after a masked key's colon) as the mask; null and a missing value
    // stay as they are.
    qsizetype maskValue(qsizetype v)
    {
        if (v >= m_n)
            return v;
        const QChar c = m_in[v];
        if (c == QLatin1Char('"')) {
            const StringSpan value = stringAt(v);
            m_out += QLatin1Char('"') + Mask;
            if (value.closed)
                m_out += QLatin1Char('"');
            return value.end;
        }
        qsizetype end = v;
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            int depth = 0;
            while (end < m_n) {
                const QChar d = m_in[end];
                if (d == QLatin1Char('"')) {
                    end = stringAt(end).end;
                    continue;
                }
                ++end;
                if (d == QLatin1Char('{') || d == QLatin1Char('['))
                    ++depth;
                else if ((d == QLatin1Char('}') || d == QLatin1Char(']')) && --depth == 0)
                    break;
            }
        } else {
            // A number, a literal or a bare word: up to the next separator, blanks after it kept.
            while (end < m_n && m_in[end] != QLatin1Char(',') && m_in[end] != QLatin1Char('}') &&
                   m_in[end] != QLatin1Char(']') && m_in[end] != QLatin1Char('\n') && m_in[end] != QLatin1Char('\r'))
                ++end;
            while (end > v && m_in[end - 1].isSpace())
                --end;
            if (QStringView(m_in).mid(v, end - v) == QLatin1String("null")) {
                m_out += QLatin1String("null");
                return end;
            }
        }
        if (end > v)
            m_out += QLatin1Char('"') + Mask + QLatin1Char('"');
        return end;
    }

    // A word at `i` (within the text up to `limit`): when it is a masked form key followed by "=",
    // its value up to the next "&" (or `limit`) is masked.
    qsizetype formPair(qsizetype i, qsizetype limit)
    {
        qsizetype k = i;
        while (k < limit && isFormKeyChar(m_in[k]))
            ++k;
        m_out += QStringView(m_in).mid(i, k - i);
        if (k >= limit || m_in[k] != QLatin1Char('='))
            return k;
        const QString key =
            QUrl::fromPercentEncoding(m_in.mid(i, k - i).replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
        m_out += QLatin1Char('=');
        if (!isMaskedKey(key))
            return k + 1;
        qsizetype end = k + 1;
        while (end < limit && m_in[end] != QLatin1Char('&'))
            ++end;
        if (end > k + 1)
            m_out += Mask;
        return end;
    }

    const QString &m_in;
    const qsizetype m_n;
    QString m_out;
};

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
    return addressesRedacted(mapText(masked(body)));
}

QString maskedReplyText(const QByteArray &reply)
{
    const QString text = QString::fromUtf8(reply);
    return addressesRedacted(ReplyMasker(text).run());
}

static void logBody(const Json &body)
{
    qCDebug(lcNetwork).noquote() << "BODY: " + maskedBodyText(body);
}

Json decodeReply(const QString &endpoint, const HttpResponse &response, AnswerLog log, TopLevelNull null)
{
    return decodeReply(endpoint, response, RequestOptions{.answer = log, .topLevelNull = null});
}

Json decodeReply(const QString &endpoint, const HttpResponse &response, const RequestOptions &options)
{
    const AnswerLog log = options.answer;
    if (log == AnswerLog::Full)
        qCDebug(lcNetwork).noquote()
            << QStringLiteral("RESPONSE: %1 || %2").arg(response.status).arg(maskedReplyText(response.body));
    else if (log == AnswerLog::ResponseBody)
        qCDebug(lcNetwork).noquote() << QStringLiteral("response: ") + maskedReplyText(response.body);
    if (response.status != 200) {
        if (options.nonOk == NonOkStatus::LoadFailed)
            throw PlainError(QString::fromLatin1(LoadFailedMessage));
        throw ServerException();
    }
    if (log == AnswerLog::BodyAfterOk)
        qCDebug(lcNetwork).noquote() << QStringLiteral("RESPONSE: ") + maskedReplyText(response.body);
    Json reply;
    try {
        reply = parseJsonObject(response.body, options.topLevelNull);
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
    const QUrl url = apiUrl(http, endpoint);
    if (options.body == BodyLog::BeforeSending || options.body == BodyLog::BeforeAndAfter)
        logBody(body);
    else if (options.body == BodyLog::WithUrl)
        qCDebug(lcNetwork).noquote()
            << QStringLiteral("BODY: %1 || URL: %2").arg(maskedBodyText(body), addressForLog(url));
    const HttpResponse response = co_await http.postForm(url, formFields(body));
    if (options.body == BodyLog::AfterAnswer || options.body == BodyLog::BeforeAndAfter)
        logBody(body);
    co_return decodeReply(endpoint, response, options);
}

QCoro::Task<Json> postEmpty(HttpClient &http, QString endpoint, RequestOptions options)
{
    requireHost(http);
    const HttpResponse response = co_await http.postEmpty(apiUrl(http, endpoint));
    co_return decodeReply(endpoint, response, options);
}

QCoro::Task<Json> getJson(HttpClient &http, QString endpoint)
{
    return getJson(http, std::move(endpoint), RequestOptions{});
}

QCoro::Task<Json> getJson(HttpClient &http, QString endpoint, RequestOptions options)
{
    requireHost(http);
    const HttpResponse response = co_await http.get(apiUrl(http, endpoint));
    co_return decodeReply(endpoint, response, options);
}

QString filesText(const QList<MultipartFile> &files)
{
    Json list = Json::array();
    for (const MultipartFile &f : files)
        list.push_back(toStd(multipartEscaped(f.field) + QStringLiteral(" || ") + multipartFileName(f.filePath)));
    return mapText(list);
}

QCoro::Task<Json> postMultipart(HttpClient &http, QString endpoint, Json fields, QList<MultipartFile> files,
                                RequestOptions options)
{
    requireHost(http);
    const auto logParts = [&] {
        logBody(fields);
        qCDebug(lcNetwork).noquote() << QStringLiteral("FILES: ") + filesText(files);
    };
    if (options.body == BodyLog::BeforeSending || options.body == BodyLog::BeforeAndAfter)
        logParts();
    const HttpResponse response = co_await http.postMultipart(apiUrl(http, endpoint), formFields(fields), files);
    if (options.body == BodyLog::AfterAnswer || options.body == BodyLog::BeforeAndAfter)
        logParts();
    co_return decodeReply(endpoint, response, options.answer, options.topLevelNull);
}

} // namespace zen

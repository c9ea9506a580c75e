/*
 * Builds the texts a checkout dialog loads or runs, and judges the addresses and console messages
 * that come back from it. The functions keep nothing between calls: what two of them must agree
 * on, such as the form id or the nonce, is passed in by the caller. pageHtml() makes a form with
 * an empty token, submitScript() fills and sends it, readerScript() prints the posted fields
 * behind the nonce, and readerFields() parses that same text again. The address checks share
 * portOf() and pathOf(), so a left-out port or path compares equal to its written default.
 */
#include "web_checkout_page.h"

#include "core/app_settings/app_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace zen::payment::checkout {

namespace {

// A JavaScript string literal (JSON's form, which JavaScript reads alike).
QString jsString(const QString &text)
{
    // QJsonDocument holds an array or an object, so the text is wrapped in an array and the two
    // brackets are cut off again: ["a"] becomes "a". Quotes, backslashes and line breaks come out
    // escaped, which keeps the literal in one piece inside a script.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

QString pathOf(const QUrl &url)
{
    // The encoded form is used so that a %2F inside a segment stays distinct from a real slash.
    const QString path = url.path(QUrl::FullyEncoded);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

QString hiddenField(const char *name, const QString &value)
{
    // toHtmlEscaped() also escapes double quotes, without which a value holding one would end the
    // attribute early. Both texts go through one arg() call, so a "%2" inside them is not replaced
    // again.
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
        .arg(QString::fromLatin1(name), value.toHtmlEscaped());
}

} // namespace

QString newNonce()
{
    QByteArray raw(16, Qt::Uninitialized);
    // The array starts uninitialized and is filled completely here, one draw for each of its 16
    // bytes; the system generator needs no seed.
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

bool isAllowedCallback(const QUrl &callback)
{
    if (!callback.isValid() || callback.host().isEmpty() || !callback.userInfo().isEmpty())
        return false;
    const QString scheme = callback.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && AppSettings::isLoopbackHost(callback.host()));
}

bool isCallback(const QUrl &address, const QUrl &callback)
{
    return address.isValid() && address.scheme().compare(callback.scheme(), Qt::CaseInsensitive) == 0 &&
           address.host().compare(callback.host(), Qt::CaseInsensitive) == 0 && portOf(address) == portOf(callback) &&
           pathOf(address) == pathOf(callback);
}

QStringList gatewayHosts(const QUrl &checkout, const QString &setting)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    // "a.example, b.example:8443" gives two entries; a blank setting gives none, and the
    // checkout's own host is then the whole list.
    QStringList hosts = setting.split(separators, Qt::SkipEmptyParts);
    QUrl own = checkout;
    // authority() would include user info, which does not belong in a "host[:port]" entry.
    own.setUserInfo(QString());
    if (!own.host().isEmpty())
        hosts.prepend(own.authority());
    return hosts;
}

bool isGatewayAddress(const QUrl &address, const QStringList &hosts)
{
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("https") &&
        !(scheme == QLatin1String("http") && AppSettings::isLoopbackHost(address.host())))
        return false;
    for (const QString &entry : hosts) {
        // The leading "//" makes QUrl read the entry as an authority; without it
        // "pay.example:8443" would be taken for a scheme and a path. The entry then borrows the
        // address's scheme, so "pay.example" means port 443 for an https address, while
        // "pay.example:8443" matches that port alone.
        QUrl listed(QStringLiteral("//") + entry.trimmed());
        listed.setScheme(scheme);
        if (listed.isValid() && !listed.host().isEmpty() &&
            listed.host().compare(address.host(), Qt::CaseInsensitive) == 0 && portOf(listed) == portOf(address))
            return true;
    }
    return false;
}

bool isInlinePage(const QUrl &address)
{
    return address.scheme() == QLatin1String("data") || address == QUrl(QStringLiteral("about:blank"));
}

QString pageHtml(const QUrl &checkout, const PaymentTransaction &transaction, const QString &formId)
{
    // submitScript() looks the token field up by the name "txnToken", so the two must change
    // together. The policy default-src 'none' stops the page from loading anything, yet does not
    // cover form submission, so the POST still goes out.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"referrer\" content=\"no-referrer\">"
                          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'\">"
                          "</head><body><form id=\"%1\" method=\"post\" action=\"%2\" accept-charset=\"utf-8\">")
               .arg(formId.toHtmlEscaped(), checkout.toString(QUrl::FullyEncoded).toHtmlEscaped()) +
           hiddenField("mid", transaction.mid) + hiddenField("orderId", transaction.orderId) +
           hiddenField("amount", transaction.amount) + hiddenField("txnToken", QString()) +
           hiddenField("callbackUrl", transaction.callbackUrl) + QStringLiteral("</form></body></html>");
}

QString submitScript(const QString &formId, const QString &token)
{
    // Gives false, and submits nothing, when the form or its token field is not in the page.
    return QStringLiteral("(function () {"
                          "var form = document.getElementById(%1);"
                          "if (!form || !form.elements.namedItem('txnToken')) return false;"
                          "form.elements.namedItem('txnToken').value = %2;"
                          "form.submit();"
                          "return true;"
                          "})();")
        .arg(jsString(formId), jsString(token));
}

// Both listeners sit on the window in the capture phase, so they run before listeners on the form
// itself. The pressed button is remembered only until the next `formdata`, so a later
// form.submit() does not inherit its formaction. Of a repeated name the first value is kept
// (a=1&a=2 gives a: "1"), and files are left out because they are not strings.
QString readerScript(const QString &nonce, const QUrl &callback)
{
    // `submit` comes before `formdata` for a press and names the button, whose formaction and
    // formmethod win over the form's; a script's form.submit() fires only `formdata`.
    return QStringLiteral("(function () {"
                          "'use strict';"
                          "var nonce = %1;"
                          "var callback = new URL(%2);"
                          "var submitter = null;"
                          "function isCallback(address) {"
                          "  var url;"
                          "  try { url = new URL(address, document.baseURI); } catch (e) { return false; }"
                          "  return url.protocol === callback.protocol && url.host === callback.host"
                          "      && url.pathname === callback.pathname;"
                          "}"
                          "window.addEventListener('submit', function (event) {"
                          "  submitter = event.submitter || null;"
                          "}, true);"
                          "window.addEventListener('formdata', function (event) {"
                          "  var form = event.target, by = submitter;"
                          "  submitter = null;"
                          "  if (!form || !form.getAttribute) return;"
                          "  var action = by && by.hasAttribute('formaction') ? by.formAction : form.action;"
                          "  var method = by && by.hasAttribute('formmethod') ? by.formMethod : form.method;"
                          "  if (!isCallback(action)) return;"
                          "  var fields = {};"
                          "  event.formData.forEach(function (value, key) {"
                          "    if (typeof value === 'string' && !Object.prototype.hasOwnProperty.call(fields, key))"
                          "      fields[key] = value;"
                          "  });"
                          "  console.log(nonce + JSON.stringify({method: String(method || 'get').toLowerCase(),"
                          "                                     action: String(action), page: String(location.href),"
                          "                                     fields: fields}));"
                          "}, true);"
                          "})();")
        .arg(jsString(nonce), jsString(callback.toString(QUrl::FullyEncoded)));
}

std::optional<QVariantMap> readerFields(const QString &message, const QString &nonce, const QUrl &callback,
                                        const QStringList &gatewayHosts)
{
    // An empty nonce is refused first, because every message starts with an empty text.
    if (nonce.isEmpty() || !message.startsWith(nonce))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(message.mid(nonce.size()).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    // The script reports GET forms too, so the method is filtered here. A missing key reads as an
    // empty text and fails its check.
    if (object.value(QStringLiteral("method")).toString() != QLatin1String("post") ||
        !isCallback(QUrl(object.value(QStringLiteral("action")).toString()), callback) ||
        !isGatewayAddress(QUrl(object.value(QStringLiteral("page")).toString()), gatewayHosts))
        return std::nullopt;
    QVariantMap fields;
    // Without a "fields" object the result is an empty map, not nullopt: the message still counts
    // as an answer.
    const QJsonObject posted = object.value(QStringLiteral("fields")).toObject();
    for (auto it = posted.begin(); it != posted.end(); ++it)
        if (it.value().isString())
            fields.insert(it.key(), it.value().toString());
    return fields;
}

} // namespace zen::payment::checkout

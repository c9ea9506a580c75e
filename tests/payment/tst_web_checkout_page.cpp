// The parts of the web checkout that need no browser: which addresses count as the callback and as
// the gateway's pages, the inline page (escaped values, no token), the scripts' literals, and when a
// reader message is the gateway's answer.
#include "features/shared/payment/web_checkout_page.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace zen::payment;
using namespace zen::payment::checkout;
using namespace Qt::StringLiterals;

// Each private slot runs as a test of its own, and a slot ending in _data fills a table whose rows
// its namesake fetches by column name. Nearly all inputs are literals handed straight to the
// checkout functions, so the slots share no state and may run in any order. The address tests
// settle what gatewayHosts() and isGatewayAddress() accept, and the reader message tests build on
// such a host list. The page and script tests belong together too: the page leaves the token field
// empty and the submit script carries the token.
class TestWebCheckoutPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Most rows change one part of the callback fixed in callbackAddress(). Scheme, host, port and
    // path have to agree, while a query or a fragment is left out of the comparison, because the
    // gateway may add its own.
    void callbackAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("matches");
        QTest::newRow("the same") << u"https://api.example/payment/paymentsuccess"_s << true;
        QTest::newRow("with a query") << u"https://api.example/payment/paymentsuccess?TXNID=1"_s << true;
        QTest::newRow("with a fragment") << u"https://api.example/payment/paymentsuccess#done"_s << true;
        // 443 is the default port of https, so writing it out names the same address. 8443 two
        // rows down is a different one.
        QTest::newRow("the default port written out") << u"https://api.example:443/payment/paymentsuccess"_s << true;
        // Host names have no case, so this one matches. Paths do have case, which is why
        // "/Payment/PaymentSuccess" further down does not.
        QTest::newRow("the host in capitals") << u"https://API.example/payment/paymentsuccess"_s << true;
        QTest::newRow("another port") << u"https://api.example:8443/payment/paymentsuccess"_s << false;
        QTest::newRow("another scheme") << u"http://api.example/payment/paymentsuccess"_s << false;
        QTest::newRow("another host") << u"https://api.example.evil/payment/paymentsuccess"_s << false;
        QTest::newRow("a sub-domain") << u"https://pay.api.example/payment/paymentsuccess"_s << false;
        QTest::newRow("another path") << u"https://api.example/payment/paymentfailure"_s << false;
        QTest::newRow("a longer path") << u"https://api.example/payment/paymentsuccess/x"_s << false;
        // The path is compared whole, so even one added slash makes another address. A prefix
        // comparison would let this row and the one above through.
        QTest::newRow("a trailing slash") << u"https://api.example/payment/paymentsuccess/"_s << false;
        QTest::newRow("the path in capitals") << u"https://api.example/Payment/PaymentSuccess"_s << false;
        QTest::newRow("user info") << u"https://evil@api.example/payment/paymentsuccess"_s << true;
        QTest::newRow("empty") << u""_s << false;
    }
    void callbackAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, matches);
        QCOMPARE(isCallback(QUrl(address), QUrl(u"https://api.example/payment/paymentsuccess"_s)), matches);
    }

    // These rows judge whether a callback address may be used at all. Plain http passes for the
    // three loopback spellings, port included, and is refused for a public host.
    void allowedCallback_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << u"https://api.example/payment/paymentsuccess"_s << true;
        QTest::newRow("https with a query") << u"https://api.example/payment/paymentsuccess?o=1"_s << true;
        QTest::newRow("http on 127.0.0.1") << u"http://127.0.0.1:8080/payment/paymentsuccess"_s << true;
        QTest::newRow("http on localhost") << u"http://localhost:8080/payment/paymentsuccess"_s << true;
        QTest::newRow("http on ::1") << u"http://[::1]:8080/payment/paymentsuccess"_s << true;
        QTest::newRow("http on a public host") << u"http://api.example/payment/paymentsuccess"_s << false;
        // This host starts with the loopback address but is an ordinary domain name. The host has
        // to be compared as a whole, not by its beginning.
        QTest::newRow("http on a look-alike") << u"http://127.0.0.1.example/payment/paymentsuccess"_s << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("data") << u"data:text/html,hi"_s << false;
        // Three slashes leave the host empty, so the right scheme is not enough by itself.
        QTest::newRow("no host") << u"https:///payment"_s << false;
        QTest::newRow("user info") << u"https://user:pw@api.example/payment/paymentsuccess"_s << false;
        QTest::newRow("empty") << u""_s << false;
    }
    void allowedCallback()
    {
        QFETCH(QString, callback);
        QFETCH(bool, allowed);
        // StrictMode makes QUrl reject malformed text, where its default mode would try to repair
        // it. The check therefore judges the address as it was written.
        QCOMPARE(isAllowedCallback(QUrl(callback, QUrl::StrictMode)), allowed);
    }

    // An empty setting leaves the checkout page's own host as the one gateway host. The setting
    // adds further hosts, split at commas or blanks, each with an optional port.
    void gatewayAddress_data()
    {
        QTest::addColumn<QString>("setting"); // payment-gateway-hosts
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("gateway");
        // The same address is written again in gatewayAddress(), where the host list is built from
        // it. Change both together, or the rows with an empty setting lose their meaning.
        const QString co = u"https://gateway.example/checkout"_s;
        QTest::newRow("the checkout page") << u""_s << co << true;
        QTest::newRow("another page of its host") << u""_s << u"https://gateway.example/bank/otp?x=1"_s << true;
        QTest::newRow("its host in capitals") << u""_s << u"https://GATEWAY.example/x"_s << true;
        QTest::newRow("the default port written out") << u""_s << u"https://gateway.example:443/x"_s << true;
        QTest::newRow("another port") << u""_s << u"https://gateway.example:8443/x"_s << false;
        // A list entry such as "gateway.example" names no scheme, so the scheme needs a check of
        // its own.
        QTest::newRow("plain http") << u""_s << u"http://gateway.example/x"_s << false;
        QTest::newRow("another host") << u""_s << u"https://evil.example/x"_s << false;
        QTest::newRow("a sub-domain") << u""_s << u"https://pay.gateway.example/x"_s << false;
        QTest::newRow("a look-alike") << u""_s << u"https://gateway.example.evil/x"_s << false;
        // Everything before the "@" is user info, so the real host here is evil.example. Looking
        // for the gateway's name in the address text would give the wrong answer.
        QTest::newRow("user info") << u""_s << u"https://gateway.example@evil.example/x"_s << false;
        QTest::newRow("user info on the host") << u""_s << u"https://u@gateway.example/x"_s << false;
        QTest::newRow("a data page") << u""_s << u"data:text/html,hi"_s << false;
        QTest::newRow("javascript") << u""_s << u"javascript:alert(1)"_s << false;
        QTest::newRow("a host of the setting")
            << u"bank.example, acs.example:8443"_s << u"https://bank.example/3ds"_s << true;
        QTest::newRow("a host and port of the setting")
            << u"bank.example acs.example:8443"_s << u"https://acs.example:8443/x"_s << true;
        // An entry with a port covers that port alone. The address has none, which means 443 for
        // https, and 443 is not 8443.
        QTest::newRow("a host of the setting, another port")
            << u"acs.example:8443"_s << u"https://acs.example/x"_s << false;
        QTest::newRow("the checkout host is one whatever the setting")
            << u"bank.example"_s << u"https://gateway.example/x"_s << true;
    }
    void gatewayAddress()
    {
        QFETCH(QString, setting);
        QFETCH(QString, address);
        QFETCH(bool, gateway);
        const QStringList hosts = gatewayHosts(QUrl(u"https://gateway.example/checkout"_s), setting);
        QCOMPARE(isGatewayAddress(QUrl(address), hosts), gateway);
    }
    // A gateway on the local machine may use plain http. Its entry keeps ":8080" because that is
    // not the default port of http, so both port 8081 and an address without a port (80) are
    // refused.
    void aLoopbackGateway()
    {
        const QStringList hosts = gatewayHosts(QUrl(u"http://127.0.0.1:8080/gateway/checkout"_s), QString());
        QCOMPARE(hosts, QStringList{u"127.0.0.1:8080"_s});
        QVERIFY(isGatewayAddress(QUrl(u"http://127.0.0.1:8080/gateway/checkout"_s), hosts));
        QVERIFY(!isGatewayAddress(QUrl(u"http://127.0.0.1:8081/forged"_s), hosts));
        QVERIFY(!isGatewayAddress(QUrl(u"http://127.0.0.1/forged"_s), hosts));
    }

    // The values hold quotes, angle brackets and ampersands, so a missing escape shows at once:
    // M"ID<1> has to come out as M&quot;ID&lt;1&gt;. Unescaped, the quote would end the attribute
    // early.
    void theInlinePage()
    {
        const PaymentTransaction t{u"M\"ID<1>"_s, u"1027&x"_s, u"300.0"_s, u"SECRET-TOKEN"_s,
                                   u"https://api.example/cb?a=1&b=\"2\""_s};
        // The last argument becomes the id of the form. submitScript() looks the form up by that
        // id, so both calls have to be given the same one.
        const QString html = pageHtml(QUrl(u"https://gateway.example/checkout"_s), t, u"checkout-1"_s);
        QVERIFY(!html.contains("SECRET-TOKEN"_L1));
        QVERIFY(
            html.contains("<form id=\"checkout-1\" method=\"post\" action=\"https://gateway.example/checkout\""_L1));
        QVERIFY(html.contains("name=\"mid\" value=\"M&quot;ID&lt;1&gt;\""_L1));
        QVERIFY(html.contains("name=\"orderId\" value=\"1027&amp;x\""_L1));
        QVERIFY(html.contains("name=\"amount\" value=\"300.0\""_L1));
        // The field is there but empty. The token reaches the form through the text of
        // submitScript(), which keeps it out of the page's source.
        QVERIFY(html.contains("name=\"txnToken\" value=\"\""_L1));
        QVERIFY(html.contains("name=\"callbackUrl\" value=\"https://api.example/cb?a=1&amp;b=&quot;2&quot;\""_L1));
        QVERIFY(html.contains("<meta name=\"referrer\" content=\"no-referrer\">"_L1));
        QVERIFY(!html.contains("<script"_L1));
        // The order of the five fields is the gateway's.
        const QRegularExpression names(u"name=\"([a-zA-Z]+)\""_s);
        // The pattern also finds the name of the meta tag, so "referrer" heads the expected list
        // before the five form fields.
        QStringList order;
        for (auto it = names.globalMatch(html); it.hasNext();)
            order << it.next().captured(1);
        // The extra parentheses keep the commas of the braced list from being read as further
        // arguments of the macro.
        QCOMPARE(order,
                 (QStringList{u"referrer"_s, u"mid"_s, u"orderId"_s, u"amount"_s, u"txnToken"_s, u"callbackUrl"_s}));
    }

    void scriptLiterals()
    {
        // Whatever the values hold, they stay string literals of the scripts.
        const QString token = u"a'b\"c\\d</script>\u2028e"_s;
        const QString fill = submitScript(u"checkout-1"_s, token);
        // The literal stands in double quotes, so the double quote and the backslash each gain a
        // backslash, while the single quote stays as it is: a'b"c\d becomes a'b\"c\\d.
        QVERIFY(fill.contains(u"\"a'b\\\"c\\\\d</script>"_s));
        QVERIFY(fill.contains(u"getElementById(\"checkout-1\")"_s));
        const QString reader = readerScript(u"nonce-1"_s, QUrl(u"https://api.example/cb?x='1'"_s));
        QVERIFY(reader.contains(u"var nonce = \"nonce-1\";"_s));
        QVERIFY(reader.contains(u"new URL(\"https://api.example/cb?x='1'\")"_s));
    }

    // A reader message is a nonce of 32 characters followed directly by a JSON object with the
    // form's method, action, page and fields. Each refused row spoils one of these parts.
    void readerMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QVariantMap>("fields");
        const QString n = u"0123456789abcdef0123456789abcdef"_s;
        // The fields are put in as raw JSON without quotes, so a row can pass numbers or null. The
        // page defaults to one on the gateway's host, which the good rows rely on.
        auto message = [&](const QString &method, const QString &action, const QString &fields,
                           const QString &page = u"https://gateway.example/checkout/pay"_s) {
            return n + u"{\"method\":\"%1\",\"action\":\"%2\",\"page\":\"%3\",\"fields\":%4}"_s.arg(method, action,
                                                                                                    page, fields);
        };
        const QString cb = u"https://api.example/payment/paymentsuccess"_s;
        QTest::newRow("the posted fields")
            << message(u"post"_s, cb, u"{\"TXNID\":\"20\",\"STATUS\":\"TXN_SUCCESS\"}"_s) << true
            << QVariantMap{{u"TXNID"_s, u"20"_s}, {u"STATUS"_s, u"TXN_SUCCESS"_s}};
        // The number 20 and the null are left out rather than turned into text, and the message
        // still counts as an answer.
        QTest::newRow("fields that are not texts are dropped")
            << message(u"post"_s, cb, u"{\"TXNID\":20,\"STATUS\":\"TXN_SUCCESS\",\"X\":null}"_s) << true
            << QVariantMap{{u"STATUS"_s, u"TXN_SUCCESS"_s}};
        // An empty set of fields is an answer with an empty map, which differs from no answer at
        // all.
        QTest::newRow("no fields") << message(u"post"_s, cb, u"{}"_s) << true << QVariantMap{};
        QTest::newRow("a GET form") << message(u"get"_s, cb, u"{\"TXNID\":\"20\"}"_s) << false << QVariantMap{};
        QTest::newRow("another action") << message(u"post"_s, u"https://api.example/other"_s, u"{\"TXNID\":\"20\"}"_s)
                                        << false << QVariantMap{};
        // mid(32) cuts the right nonce off a good message, and another of the same length takes
        // its place. The nonce is then the sole reason for the refusal.
        QTest::newRow("another nonce") << u"fedcba9876543210fedcba9876543210"_s +
                                              message(u"post"_s, cb, u"{}"_s).mid(32)
                                       << false << QVariantMap{};
        QTest::newRow("the nonce alone") << n << false << QVariantMap{};
        QTest::newRow("not JSON") << n + u"{TXNID: 20}"_s << false << QVariantMap{};
        QTest::newRow("a page's message") << u"TXN_SUCCESS"_s << false << QVariantMap{};
        QTest::newRow("a form of a page of another origin")
            << message(u"post"_s, cb, u"{\"TXNID\":\"20\"}"_s, u"https://evil.example/forged"_s) << false
            << QVariantMap{};
        QTest::newRow("a form of the gateway's host on another port")
            << message(u"post"_s, cb, u"{\"TXNID\":\"20\"}"_s, u"https://gateway.example:8443/x"_s) << false
            << QVariantMap{};
        QTest::newRow("a form of an inline page")
            << message(u"post"_s, cb, u"{\"TXNID\":\"20\"}"_s, u"about:srcdoc"_s) << false << QVariantMap{};
        // A message that does not say which page its form is on is refused like one from a foreign
        // page.
        QTest::newRow("a form without its page")
            << n + u"{\"method\":\"post\",\"action\":\"%1\",\"fields\":{\"TXNID\":\"20\"}}"_s.arg(cb) << false
            << QVariantMap{};
        // The callback's host is not in the gateway's list, so a form on the callback page that
        // posts to itself is no answer.
        QTest::newRow("a form of the callback's page")
            << message(u"post"_s, cb, u"{\"TXNID\":\"20\"}"_s, cb) << false << QVariantMap{};
    }
    void readerMessages()
    {
        QFETCH(QString, message);
        QFETCH(bool, read);
        QFETCH(QVariantMap, fields);
        const QUrl cb(u"https://api.example/payment/paymentsuccess"_s);
        const QStringList hosts = gatewayHosts(QUrl(u"https://gateway.example/checkout"_s), QString());
        const auto got = readerFields(message, u"0123456789abcdef0123456789abcdef"_s, cb, hosts);
        // A failed QCOMPARE leaves the slot, so the map below is read only when there is one.
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, fields);
        // Any text begins with an empty string, so an empty nonce has to be refused outright. This
        // is tried on every row, the good ones included.
        QVERIFY(!readerFields(message, QString(), cb, hosts));
    }

    // The length of 32 matters beyond this test, as the reader messages above carry a nonce of
    // that size in front of their JSON.
    void noncesDiffer()
    {
        const QString a = newNonce();
        const QString b = newNonce();
        QCOMPARE(a.size(), 32);
        QVERIFY(a != b);
        QVERIFY(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(a).hasMatch());
    }
};

QTEST_GUILESS_MAIN(TestWebCheckoutPage)
#include "tst_web_checkout_page.moc"

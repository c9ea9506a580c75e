#include "web_checkout_payment_gateway.h"

#include "core/log/log.h"
#include "core/log/log_address.h"
#include "features/shared/payment/web_checkout_page.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

namespace zen::payment {

namespace {

const QString DialogUrl = QStringLiteral("qrc:/qt/qml/Zenvaro/Payment/WebCheckoutDialog.qml");

PaymentGatewayResult failure(const QString &code, const QString &message)
{
    return std::unexpected(PaymentPlatformError{code, message});
}

} // namespace

// ---- the session ----------------------------------------------------------------------------------

WebCheckoutSession::WebCheckoutSession(const QUrl &checkoutUrl, const PaymentTransaction &transaction, QObject *context,
                                       PaymentGateway::Completion done, QObject *parent)
    : QObject(parent),
      m_callback(QUrl(transaction.callbackUrl.trimmed())),
      m_nonce(checkout::newNonce()),
      m_formId(QStringLiteral("checkout-") + checkout::newNonce()),
      m_token(transaction.txnToken),
      m_isStaging(transaction.isStaging),
      m_restrictAppInvoke(transaction.restrictAppInvoke),
      m_enableAssist(transaction.enableAssist),
      m_context(context),
      m_completion(std::move(done))
{
    m_pageHtml = checkout::pageHtml(checkoutUrl, transaction, m_formId);
    m_readerScript = checkout::readerScript(m_nonce, m_callback);
    m_returnTimeout.setSingleShot(true);
    m_returnTimeout.setInterval(WebCheckoutPaymentGateway::ReturnTimeoutMs);
    connect(&m_returnTimeout, &QTimer::timeout, this, [this] {
        qCWarning(lcPayment) << "The callback page did not finish loading; the answer is taken as it is";
        finishReturn();
    });
    // Nobody waits any more (the purchase screen went away): the dialog closes, nothing is answered.
    if (context)
        connect(context, &QObject::destroyed, this, &WebCheckoutSession::abandon);
}

WebCheckoutSession::~WebCheckoutSession()
{
    if (m_dialog)
        m_dialog->deleteLater();
}

void WebCheckoutSession::setDialog(QObject *dialog)
{
    m_dialog = dialog;
}

void WebCheckoutSession::loadFinished(const QUrl &url, bool succeeded)
{
    if (m_done)
        return;
    switch (m_phase) {
    case Phase::Opening:
        if (!succeeded) {
            fail(QStringLiteral("load_failed"), QStringLiteral("The checkout form could not be opened"));
            return;
        }
        // The token goes into the form only now, by the isolated world, and leaves in the POST body.
        m_phase = Phase::Checkout;
        Q_EMIT runScript(checkout::submitScript(m_formId, m_token));
        m_token.clear();
        return;
    case Phase::Checkout:
        m_visited.insert(url.toString(QUrl::FullyEncoded));
        if (!succeeded)
            qCWarning(lcPayment).noquote() << "The checkout page did not load:" << addressForLog(url);
        return;
    case Phase::Returning:
        // A late end of a page the browser has left is not the callback page's.
        if (!checkout::isCallback(url, m_callback) && m_visited.contains(url.toString(QUrl::FullyEncoded)))
            return;
        finishReturn();
        return;
    }
}

void WebCheckoutSession::navigationRequested(const QUrl &url, bool mainFrame, bool formSubmission)
{
    if (m_done || !mainFrame || m_phase == Phase::Returning)
        return;
    if (m_phase == Phase::Opening || !checkout::isCallback(url, m_callback)) {
        m_visited.insert(url.toString(QUrl::FullyEncoded));
        return;
    }
    // The browser returns to the merchant: the answer is in what goes there. The request goes on,
    // so the service receives the gateway's answer as well; the dialog closes once its page (or
    // where it leads) has loaded.
    m_phase = Phase::Returning;
    m_returnUrl = url;
    m_returnByForm = formSubmission;
    m_returnTimeout.start();
}

void WebCheckoutSession::consoleMessage(const QString &message)
{
    if (m_done)
        return;
    // Only the reader knows the nonce; other messages (the pages' own) are not the gateway's answer.
    if (auto fields = checkout::readerFields(message, m_nonce, m_callback))
        m_posted = std::move(fields);
}

void WebCheckoutSession::dialogClosed()
{
    if (m_done)
        return;
    // Once the browser is on its way to the callback the gateway has given its answer: closing the
    // window then does not undo it.
    if (m_phase == Phase::Returning) {
        qCInfo(lcPayment) << "The payment window was closed after the gateway answered; its answer counts";
        finishReturn();
        return;
    }
    complete(failure(QStringLiteral("cancelled"), QStringLiteral("The payment window was closed")));
}

void WebCheckoutSession::fail(const QString &code, const QString &message)
{
    complete(failure(code, message));
}

void WebCheckoutSession::finishReturn()
{
    if (m_done)
        return;
    complete(m_returnByForm && m_posted ? *m_posted : checkout::queryFields(m_returnUrl));
}

void WebCheckoutSession::complete(PaymentGatewayResult result)
{
    if (m_done)
        return;
    m_done = true;
    m_returnTimeout.stop();
    m_token.clear();
    auto done = std::move(m_completion);
    m_completion = nullptr;
    const bool waited = !m_context.isNull();
    Q_EMIT finished();
    deleteLater();
    if (done && waited)
        done(std::move(result));
}

void WebCheckoutSession::abandon()
{
    if (m_done)
        return;
    qCWarning(lcPayment) << "The payment window closed: nobody waits for its answer any more";
    m_done = true;
    m_returnTimeout.stop();
    m_token.clear();
    m_completion = nullptr;
    Q_EMIT finished();
    deleteLater();
}

// ---- the gateway ----------------------------------------------------------------------------------

WebCheckoutPaymentGateway::WebCheckoutPaymentGateway(QUrl checkoutUrl, QObject *parent)
    : QObject(parent), m_checkoutUrl(std::move(checkoutUrl))
{
}

void WebCheckoutPaymentGateway::setHostWindow(QQuickWindow *window)
{
    m_hostWindow = window;
}

QQuickWindow *WebCheckoutPaymentGateway::hostWindow() const
{
    if (m_hostWindow)
        return m_hostWindow;
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isVisible())
            return quick;
    return nullptr;
}

void WebCheckoutPaymentGateway::startTransaction(const PaymentTransaction &transaction, QObject *context,
                                                 Completion done)
{
    qCDebug(lcPayment) << "Checkout flags (recorded only): isStaging" << transaction.isStaging << "restrictAppInvoke"
                       << transaction.restrictAppInvoke << "enableAssist" << transaction.enableAssist;
    auto refuse = [&](const QString &code, const QString &message) {
        if (done)
            done(failure(code, message));
    };

    QStringList empty;
    if (transaction.mid.isEmpty())
        empty << QStringLiteral("mid");
    if (transaction.orderId.isEmpty())
        empty << QStringLiteral("order id");
    if (transaction.amount.isEmpty())
        empty << QStringLiteral("amount");
    if (transaction.txnToken.isEmpty())
        empty << QStringLiteral("transaction token");
    if (!empty.isEmpty())
        return refuse(QStringLiteral("invalid_transaction"),
                      QStringLiteral("The transaction can't start without: %1").arg(empty.join(QStringLiteral(", "))));
    const QUrl callback(transaction.callbackUrl.trimmed(), QUrl::StrictMode);
    if (!checkout::isAllowedCallback(callback))
        return refuse(QStringLiteral("invalid_callback"),
                      QStringLiteral("The callback address must be https (http only on a loopback host): \"%1\"")
                          .arg(addressForLog(callback)));
    if (!m_checkoutUrl.isValid() || m_checkoutUrl.isEmpty())
        return refuse(QStringLiteral("unavailable"), QStringLiteral("No payment checkout address is set"));
    if (m_active && !m_active->isDone())
        return refuse(QStringLiteral("busy"), QStringLiteral("A payment window is open already"));
    QQuickWindow *window = hostWindow();
    QQmlEngine *engine = nullptr;
    if (auto *view = qobject_cast<QQuickView *>(window))
        engine = view->engine();
    else if (window)
        engine = qmlEngine(window);
    if (!window || !engine)
        return refuse(QStringLiteral("unavailable"), QStringLiteral("There is no window to open the payment in"));

    auto *session = new WebCheckoutSession(m_checkoutUrl, transaction, context, std::move(done), this);
    QQmlComponent component(engine, QUrl(DialogUrl));
    QObject *dialog =
        component.createWithInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                               {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
    if (!dialog) {
        qCCritical(lcPayment).noquote() << "The payment window could not be made:" << component.errorString();
        session->fail(QStringLiteral("unavailable"), QStringLiteral("The payment window could not be made"));
        return;
    }
    session->setDialog(dialog);
    connect(session, &WebCheckoutSession::finished, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "close"); });
    m_active = session;
    QMetaObject::invokeMethod(dialog, "open");
}

} // namespace zen::payment

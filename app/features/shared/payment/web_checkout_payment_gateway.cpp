/*
 * Checks a transaction, opens a QML dialog for it and follows the dialog's browser events until
 * there is a result. The session's phase moves from Opening to Checkout to Returning and never
 * back. Its end has two separate steps: answer() hands out the result once (m_done), and end()
 * closes the dialog and calls `returned` once (m_over); between the two the callback page may
 * still be loading. The gateway's posted fields and the navigation to the callback can arrive in
 * either order, so m_posted keeps the fields until both are there.
 */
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

WebCheckoutSession::WebCheckoutSession(const QUrl &checkoutUrl, const QStringList &gatewayHosts,
                                       const PaymentTransaction &transaction, QObject *context,
                                       PaymentGateway::Completion done, PaymentGateway::Returned returned,
                                       QObject *parent)
    : QObject(parent),
      m_callback(QUrl(transaction.callbackUrl.trimmed())),
      m_gatewayHosts(gatewayHosts),
      m_nonce(checkout::newNonce()),
      m_formId(QStringLiteral("checkout-") + checkout::newNonce()),
      m_token(transaction.txnToken),
      m_isStaging(transaction.isStaging),
      m_restrictAppInvoke(transaction.restrictAppInvoke),
      m_enableAssist(transaction.enableAssist),
      m_context(context),
      m_completion(std::move(done)),
      m_returned(std::move(returned))
{
    // These need m_formId, m_nonce and m_callback, which the initializers have set. The form id is
    // drawn separately from the nonce because the id can be read in the page, and the nonce must
    // not be.
    m_pageHtml = checkout::pageHtml(checkoutUrl, transaction, m_formId);
    m_readerScript = checkout::readerScript(m_nonce, m_callback);
    // Without this limit a callback page that never finishes would keep the session from ending,
    // and startTransaction() would go on answering "busy".
    m_returnTimeout.setSingleShot(true);
    m_returnTimeout.setInterval(WebCheckoutPaymentGateway::ReturnTimeoutMs);
    connect(&m_returnTimeout, &QTimer::timeout, this, [this] {
        qCWarning(lcPayment) << "The callback page did not finish loading; the checkout ends without it";
        finishReturn();
    });
    // Nobody waits any more (the purchase screen went away): nothing is answered.
    if (context)
        connect(context, &QObject::destroyed, this, &WebCheckoutSession::abandon);
}

WebCheckoutSession::~WebCheckoutSession()
{
    // There is no dialog when its creation failed; the session then ends without one.
    if (m_dialog)
        m_dialog->deleteLater();
}

void WebCheckoutSession::setDialog(QObject *dialog)
{
    m_dialog = dialog;
}

void WebCheckoutSession::loadFinished(const QUrl &url, bool succeeded)
{
    if (m_over)
        return;
    switch (m_phase) {
    case Phase::Opening:
        if (!succeeded) {
            fail(QStringLiteral("load_failed"), QStringLiteral("The checkout form could not be opened"));
            return;
        }
        // The token goes into the form only now, by the isolated world, and leaves in the POST body.
        m_phase = Phase::Checkout;
        // The phase is changed before this signal because the submission leads to
        // navigationRequested(), which lets only the inline page through while Opening.
        Q_EMIT runScript(checkout::submitScript(m_formId, m_token));
        m_token.clear();
        return;
    case Phase::Checkout:
        // Recorded at the end of a load as well as at its request, so an address reached without
        // passing navigationRequested() is known too.
        m_visited.insert(url.toString(QUrl::FullyEncoded));
        if (!succeeded)
            qCWarning(lcPayment).noquote() << "The checkout page did not load:" << addressForLog(url);
        return;
    case Phase::Returning:
        // A late end of a page the browser has left is not the callback page's.
        if (!checkout::isCallback(url, m_callback) && m_visited.contains(url.toString(QUrl::FullyEncoded)))
            return;
        // `succeeded` is not looked at: a callback page that failed to load ends the return just
        // the same, since the request has been made.
        finishReturn();
        return;
    }
}

bool WebCheckoutSession::navigationRequested(const QUrl &url, bool mainFrame, bool formSubmission)
{
    if (m_over)
        return false;
    // Frames inside a page may load anything and never move the phase; only the main frame's
    // address is checked.
    if (!mainFrame)
        return true;
    switch (m_phase) {
    case Phase::Opening:
        // Only the inline page itself.
        if (checkout::isInlinePage(url))
            return true;
        break;
    case Phase::Checkout:
        if (checkout::isCallback(url, m_callback)) {
            // The browser returns to the merchant: the answer is what a gateway page posted there.
            // The request goes on, so the service receives the gateway's answer as well; the dialog
            // stays until its page has loaded.
            m_phase = Phase::Returning;
            // Fields count as the answer only when a form submission led here. A callback reached
            // by a link or a script's redirect ends as "no_answer", even if m_posted holds
            // something.
            m_returnByForm = formSubmission;
            m_returnTimeout.start();
            // When the reader's message came first, the answer goes out now. Otherwise
            // consoleMessage() gives it on arrival, or finishReturn() reports that none came.
            if (m_returnByForm && m_posted)
                answer(*m_posted);
            return true;
        }
        if (checkout::isGatewayAddress(url, m_gatewayHosts)) {
            // Noted before the page loads, so that its end, if it comes only after the browser has
            // left for the callback, is recognized in loadFinished().
            m_visited.insert(url.toString(QUrl::FullyEncoded));
            m_posted.reset(); // what an earlier page posted is not this page's answer
            return true;
        }
        break;
    case Phase::Returning:
        // Where the callback page leads is the service's affair: the callback itself has been asked.
        break;
    }
    // A refused address changes neither the phase nor the result; the current page stays and the
    // checkout goes on.
    qCWarning(lcPayment).noquote() << "The payment window does not go to" << addressForLog(url);
    return false;
}

void WebCheckoutSession::consoleMessage(const QString &message)
{
    if (m_done)
        return;
    // Only the reader knows the nonce; other messages (the pages' own) are not the gateway's answer,
    // and neither is a form of a page that is not the gateway's.
    if (auto fields = checkout::readerFields(message, m_nonce, m_callback, m_gatewayHosts)) {
        // While still in Checkout this only stores the fields, and a later valid message replaces
        // them; the navigation to the callback turns them into the answer.
        m_posted = std::move(fields);
        if (m_phase == Phase::Returning && m_returnByForm)
            answer(*m_posted);
    }
}

void WebCheckoutSession::dialogClosed()
{
    if (m_over)
        return;
    // Once the browser is on its way to the callback the gateway has given its answer: closing the
    // window then does not undo it, and the view stays (hidden) until the callback page has loaded.
    if (m_phase == Phase::Returning) {
        qCInfo(lcPayment) << "The payment window was closed after the gateway answered; the callback ends first";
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
    if (m_over)
        return;
    // Reached from the callback's load end or from the timeout, whichever is first. If the answer
    // has gone out already, only end() is left to do.
    if (!m_done)
        answer(m_returnByForm && m_posted
                   ? PaymentGatewayResult(*m_posted)
                   : failure(QStringLiteral("no_answer"), QStringLiteral("The callback was reached without an answer "
                                                                         "posted by the gateway")));
    end();
}

void WebCheckoutSession::answer(PaymentGatewayResult result)
{
    if (m_done)
        return;
    // Set before `done` runs, and the completion is moved out first, so a call back into the
    // session from inside `done` cannot answer twice.
    m_done = true;
    m_token.clear();
    auto done = std::move(m_completion);
    m_completion = nullptr;
    // `context` must still be alive here; with a null or destroyed one, `done` is dropped without
    // being called.
    if (done && !m_context.isNull())
        done(std::move(result));
}

void WebCheckoutSession::complete(PaymentGatewayResult result)
{
    // The answer goes first because end() clears the completion; the other way round the result
    // would be lost. After an earlier answer this call does nothing and only the end takes effect.
    answer(std::move(result));
    end();
}

void WebCheckoutSession::end()
{
    if (m_over)
        return;
    // Set before the signal below, so anything that calls back into the session while the dialog
    // closes finds it over and returns at once.
    m_over = true;
    m_done = true;
    m_returnTimeout.stop();
    m_token.clear();
    m_completion = nullptr;
    // Unlike `done`, this is called even when the context is gone. It runs last, from a local
    // copy: the session is over by then, so `returned` may start another transaction, and
    // deleteLater() only schedules the deletion.
    auto returned = std::move(m_returned);
    m_returned = nullptr;
    Q_EMIT finished();
    deleteLater();
    if (returned)
        returned();
}

void WebCheckoutSession::abandon()
{
    if (m_over)
        return;
    qCWarning(lcPayment) << "The payment window closes: nobody waits for its answer any more";
    // Marks the session as answered without telling anyone, so neither a late reader message nor
    // finishReturn() hands out a result. In Returning, the page's load end or the timeout still
    // calls end().
    m_done = true;
    m_completion = nullptr;
    // A callback request on its way is let through first.
    if (m_phase != Phase::Returning)
        end();
}

// ---- the gateway ----------------------------------------------------------------------------------

WebCheckoutPaymentGateway::WebCheckoutPaymentGateway(QUrl checkoutUrl, const QString &gatewayHosts, QObject *parent)
    : QObject(parent),
      m_checkoutUrl(std::move(checkoutUrl)),
      m_gatewayHosts(checkout::gatewayHosts(m_checkoutUrl, gatewayHosts))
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
    // A focused window that is not a Quick window gives null here, and the search goes on with the
    // first visible Quick window.
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isVisible())
            return quick;
    return nullptr;
}

void WebCheckoutPaymentGateway::startTransaction(const PaymentTransaction &transaction, QObject *context,
                                                 Completion done, Returned returned)
{
    qCDebug(lcPayment) << "Checkout flags (recorded only): isStaging" << transaction.isStaging << "restrictAppInvoke"
                       << transaction.restrictAppInvoke << "enableAssist" << transaction.enableAssist;
    // A refusal makes the same two calls as a session does, `done` and then `returned`, but before
    // startTransaction() itself has returned, so callers must be ready for that.
    auto refuse = [&](const QString &code, const QString &message) {
        if (done)
            done(failure(code, message));
        if (returned)
            returned();
    };

    // All empty texts are collected before refusing: without mid and amount the message ends in
    // "mid, amount".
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
    // Strict mode makes a malformed address invalid, where the tolerant default would try to
    // correct it.
    const QUrl callback(transaction.callbackUrl.trimmed(), QUrl::StrictMode);
    if (!checkout::isAllowedCallback(callback))
        return refuse(QStringLiteral("invalid_callback"),
                      QStringLiteral("The callback address must be https (http only on a loopback host): \"%1\"")
                          .arg(addressForLog(callback)));
    if (!m_checkoutUrl.isValid() || m_checkoutUrl.isEmpty())
        return refuse(QStringLiteral("unavailable"), QStringLiteral("No payment checkout address is set"));
    // A finished session can still exist until the event loop deletes it, so its state is asked,
    // not just the pointer.
    if (m_active && !m_active->isOver())
        return refuse(QStringLiteral("busy"), QStringLiteral("A payment window is open already"));
    QQuickWindow *window = hostWindow();
    // A QQuickView knows its own engine; for another window qmlEngine() finds it, and gives null
    // if the window was not made by QML.
    QQmlEngine *engine = nullptr;
    if (auto *view = qobject_cast<QQuickView *>(window))
        engine = view->engine();
    else if (window)
        engine = qmlEngine(window);
    if (!window || !engine)
        return refuse(QStringLiteral("unavailable"), QStringLiteral("There is no window to open the payment in"));

    // From here on `done` and `returned` belong to the session. refuse() refers to the moved-out
    // originals and must not be used below; later failures go through session->fail().
    auto *session = new WebCheckoutSession(m_checkoutUrl, m_gatewayHosts, transaction, context, std::move(done),
                                           std::move(returned), this);
    QQmlComponent component(engine, QUrl(DialogUrl));
    // Passed as initial properties so that the dialog's bindings see its session and parent from
    // the start. The component is only needed for the creation; the session deletes the dialog.
    QObject *dialog =
        component.createWithInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)},
                                               {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
    if (!dialog) {
        qCCritical(lcPayment).noquote() << "The payment window could not be made:" << component.errorString();
        // This answers, ends the session and schedules its deletion. m_active has not been set to
        // it, so the next start is not held up.
        session->fail(QStringLiteral("unavailable"), QStringLiteral("The payment window could not be made"));
        return;
    }
    session->setDialog(dialog);
    // With the dialog as the context object the connection goes when the dialog does, so the
    // captured pointer is not used after that. It is made before "open", so a session that ends
    // during the opening still closes the window.
    connect(session, &WebCheckoutSession::finished, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "close"); });
    m_active = session;
    QMetaObject::invokeMethod(dialog, "open");
}

} // namespace zen::payment

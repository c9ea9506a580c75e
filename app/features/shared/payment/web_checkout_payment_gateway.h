#pragma once
// The desktop payment gateway: the gateway's web checkout in a modal dialog (WebCheckoutDialog.qml, a
// web view in the process-wide embedded-browser environment with a close icon) over the client's
// window. The dialog opens an inline page that posts the five texts to the checkout address (the
// setting "payment-checkout-url"). The view's main frame stays on the gateway's hosts (the setting
// "payment-gateway-hosts"; the checkout address's host is always one) and the callback address
// (same scheme, host, port and path); any other address is not loaded. The answer is the fields a
// gateway page posts to the callback, handed over as soon as the browser goes there; the navigation
// goes through, and the dialog (and its view) stays until the callback page has loaded or its time
// has run out, then closes and the gateway has returned. Anything else that reaches the callback (a
// GET, a form of another page) is no answer.
//
// Errors: "cancelled" (the student closed the dialog before the browser went to the callback),
// "no_answer" (the callback was reached without a form posted by a gateway page),
// "invalid_transaction" (one of mid, order id, amount and token is empty), "invalid_callback" (not
// https, or http on a loopback host), "unavailable" (no checkout address, no window, or the dialog
// could not be made), "busy" (a checkout is open already), "load_failed" (the inline page did not
// load). The three flags are recorded only.
#include "features/shared/payment/payment_gateway.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickWindow;

namespace zen::payment {

// One open checkout: what the dialog shows and what it has seen. The dialog forwards the web view's
// events here; the session decides when the transaction is over.
class WebCheckoutSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the web checkout payment gateway")
    Q_PROPERTY(QString pageHtml READ pageHtml CONSTANT)
    Q_PROPERTY(QString readerScript READ readerScript CONSTANT)
    Q_PROPERTY(int scriptWorld READ scriptWorld CONSTANT)
    Q_PROPERTY(bool isStaging READ isStaging CONSTANT)
    Q_PROPERTY(bool restrictAppInvoke READ restrictAppInvoke CONSTANT)
    Q_PROPERTY(bool enableAssist READ enableAssist CONSTANT)

public:
    WebCheckoutSession(const QUrl &checkoutUrl, const QStringList &gatewayHosts, const PaymentTransaction &transaction,
                       QObject *context, PaymentGateway::Completion done, PaymentGateway::Returned returned,
                       QObject *parent = nullptr);
    ~WebCheckoutSession() override;

    QString pageHtml() const { return m_pageHtml; }
    QString readerScript() const { return m_readerScript; }
    // The script world of the reader and the fill script: the embedded browser's application world
    // (QWebEngineScript::ApplicationWorld), isolated from the pages' main world (0).
    static constexpr int ScriptWorld = 1;
    int scriptWorld() const { return ScriptWorld; }
    bool isStaging() const { return m_isStaging; }
    bool restrictAppInvoke() const { return m_restrictAppInvoke; }
    bool enableAssist() const { return m_enableAssist; }
    // The answer was given (or nobody waits for one any more).
    bool isDone() const { return m_done; }
    // The transaction is over: the dialog is closing, the gateway has returned.
    bool isOver() const { return m_over; }

    // The dialog this session drives; the session deletes it when it is over.
    void setDialog(QObject *dialog);
    QObject *dialog() const { return m_dialog; }

    // From the dialog's web view.
    Q_INVOKABLE void loadFinished(const QUrl &url, bool succeeded);
    // False: the view must not go there (the dialog rejects the request).
    Q_INVOKABLE bool navigationRequested(const QUrl &url, bool mainFrame, bool formSubmission);
    Q_INVOKABLE void consoleMessage(const QString &message);
    // The dialog was closed, by the student (close icon, Esc) or after the session finished.
    Q_INVOKABLE void dialogClosed();

    // Ends the transaction with an error and closes the dialog (also used when it can't open).
    void fail(const QString &code, const QString &message);

Q_SIGNALS:
    // The dialog runs `script` in its isolated script world.
    void runScript(const QString &script);
    // The transaction is over: the dialog closes.
    void finished();

private:
    enum class Phase { Opening, Checkout, Returning };

    void answer(PaymentGatewayResult result);
    void complete(PaymentGatewayResult result);
    void finishReturn();
    void end();
    void abandon();

    QUrl m_callback;
    QStringList m_gatewayHosts;
    QString m_nonce;
    QString m_formId;
    QString m_pageHtml;
    QString m_readerScript;
    QString m_token; // until the inline form has it
    bool m_isStaging = false;
    bool m_restrictAppInvoke = false;
    bool m_enableAssist = true;

    QPointer<QObject> m_context;
    PaymentGateway::Completion m_completion;
    PaymentGateway::Returned m_returned;
    QPointer<QObject> m_dialog;
    Phase m_phase = Phase::Opening;
    bool m_done = false;
    bool m_over = false;
    QSet<QString> m_visited; // the addresses of the pages before the callback
    bool m_returnByForm = false;
    std::optional<QVariantMap> m_posted;
    QTimer m_returnTimeout;
};

class WebCheckoutPaymentGateway : public QObject, public PaymentGateway {
    Q_OBJECT

public:
    // `gatewayHosts`: "host[:port]" entries, separated by commas or blanks, besides the checkout
    // address's own host.
    explicit WebCheckoutPaymentGateway(QUrl checkoutUrl, const QString &gatewayHosts = QString(),
                                       QObject *parent = nullptr);

    void startTransaction(const PaymentTransaction &transaction, QObject *context, Completion done,
                          Returned returned) override;

    // The window the dialog opens over; without one, the focused window, else the first visible one.
    void setHostWindow(QQuickWindow *window);
    // The open checkout, if any.
    WebCheckoutSession *activeSession() const { return m_active; }

    // How long the dialog waits for the callback page once the browser has gone there (ms).
    static constexpr int ReturnTimeoutMs = 20000;

private:
    QQuickWindow *hostWindow() const;

    QUrl m_checkoutUrl;
    QStringList m_gatewayHosts;
    QPointer<QQuickWindow> m_hostWindow;
    QPointer<WebCheckoutSession> m_active;
};

} // namespace zen::payment

#pragma once
// The pieces of the web checkout dialog that need no browser: the inline page that opens the
// gateway's checkout, the scripts run in the dialog's isolated script world, and the reading of the
// gateway's answer when the browser returns to the callback address.
//
// The road: the inline page holds a form with the five texts for the checkout address. Qt turns an
// inline page into a data: address, so the token is not written into the page: once the page has
// loaded, the fill script (isolated world) puts it into the form and submits it, so it travels only
// in the POST body. When the gateway's page posts its answer to the callback address, the reader
// script (injected at document creation, isolated world: the page's own scripts can neither see
// nor change it) reports the posted fields as one console message that starts with the dialog's
// nonce, with the address of the page whose form it was: only a gateway page's form is an answer.
#include "features/shared/payment/payment_gateway.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace zen::payment::checkout {

// A random per-dialog text (32 hex digits).
QString newNonce();

// The callback check made before anything opens: an https address with a host, or http on a
// loopback host.
bool isAllowedCallback(const QUrl &callback);

// Same scheme, host, port (the scheme's default when absent) and path.
bool isCallback(const QUrl &address, const QUrl &callback);

// The gateway's hosts ("host[:port]"): the checkout address's own and those of `setting` (entries
// separated by commas or blanks).
QStringList gatewayHosts(const QUrl &checkout, const QString &setting);

// An https address (http only on a loopback host) without user info on one of `hosts`, port
// included (the scheme's default when absent).
bool isGatewayAddress(const QUrl &address, const QStringList &hosts);

// The address the dialog loads its inline page at.
bool isInlinePage(const QUrl &address);

// The inline page: a form (id `formId`) posting "mid", "orderId", "amount", "txnToken" (left empty)
// and "callbackUrl" to `checkout`, the values HTML-escaped; no referrer, no scripts of its own.
QString pageHtml(const QUrl &checkout, const PaymentTransaction &transaction, const QString &formId);

// Puts the token into the inline page's form and submits it; true when the form was there.
QString submitScript(const QString &formId, const QString &token);

// The reader of the callback's posted fields.
QString readerScript(const QString &nonce, const QUrl &callback);

// The fields of a reader message: the nonce, then {"method", "action", "page", "fields"}. None for
// another message, a message of another nonce, a GET, an action that is not the callback, or a form
// of a page that is not on one of `gatewayHosts`.
std::optional<QVariantMap> readerFields(const QString &message, const QString &nonce, const QUrl &callback,
                                        const QStringList &gatewayHosts);

} // namespace zen::payment::checkout

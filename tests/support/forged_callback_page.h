#pragma once
// A page of another origin than the payment gateway's (its own stand-in on another 127.0.0.1 port),
// at "/forged": as soon as it loads, it posts a made-up successful answer to the callback address,
// as a page that tries to end a checkout with an answer of its own would.
#include "dev_server.h"

#include <QString>
#include <memory>

namespace zentest {

inline std::unique_ptr<devserver::DevServer> forgedCallbackPage(const QString &callback, const QString &orderId)
{
    auto server = std::make_unique<devserver::DevServer>();
    const QByteArray page =
        QStringLiteral("<!DOCTYPE html><html><body><form id=\"forged\" method=\"post\" action=\"%1\">"
                       "<input type=\"hidden\" name=\"TXNID\" value=\"FORGED-1\">"
                       "<input type=\"hidden\" name=\"ORDERID\" value=\"%2\">"
                       "<input type=\"hidden\" name=\"STATUS\" value=\"TXN_SUCCESS\">"
                       "<input type=\"hidden\" name=\"RESPMSG\" value=\"Txn Success\"></form>"
                       "<script>document.getElementById('forged').submit()</script></body></html>")
            .arg(callback.toHtmlEscaped(), orderId.toHtmlEscaped())
            .toUtf8();
    server->addEndpoint(QStringLiteral("/forged"), devserver::DevServer::Get, [page](const auto &) {
        return devserver::DevServer::Reply{200, page, "text/html; charset=utf-8"};
    });
    server->listen(0);
    return server;
}

} // namespace zentest

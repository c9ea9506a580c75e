#pragma once
// Every endpoint of the service that the client calls, in one table, for the tests that walk all of
// them (the contract coverage, the fault sweep). A row holds:
//   endpoint  the name under the API path ("new_user_login");
//   method    the one HTTP method the service takes it with (the other one answers 405);
//   body      how its input travels: form fields, a multipart body, or nothing;
//   call      the data-layer call that makes the request, as "<Repository>::<operation>";
//   sample    a request that works against the stand-in's seed (the student Asha, "1001"), its
//             fields in the order they go on the wire, every value distinct where the body allows;
//   run       makes the call through the repository that `sl` holds (fill the locator first, e.g.
//             with tests/support/service_fixture.h), with a body whose fields are taken by name from
//             the fields it is given (the row's sample, or a variation of it), and reports the outcome.
//             It never throws: an escaped error is an outcome too.
// An endpoint that two calls make (the series detail, read as a class or a test series) has a row
// per call; `tag()` tells such rows apart. A new endpoint of the client is one more row here.
#include "core/usecases/result.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace zen::test {

using WireFields = QList<QPair<QString, QString>>;

enum class WireMethod { Post, Get };
enum class WireBody { Form, Multipart, None };

struct CallOutcome {
    enum class Kind { Value, Failure, Escaped };
    Kind kind = Kind::Escaped;
    Failure::Kind failureKind = Failure::Kind::Server;          // when kind is Failure
    EscapedError::Kind escapedKind = EscapedError::Kind::Other; // when kind is Escaped
    QString message; // the failure's message, or the escaped error's (log text, not for a screen)

    // "value", "ServerFailure: <message>", "escaped Decode: <message>" ...
    QString toString() const;
};

template <typename T>
CallOutcome outcomeOf(const Result<T> &r)
{
    CallOutcome o;
    if (r.hasValue()) {
        o.kind = CallOutcome::Kind::Value;
    } else if (r.isFailure()) {
        o.kind = CallOutcome::Kind::Failure;
        o.failureKind = r.failure().kind();
        o.message = r.failure().message();
    } else {
        o.kind = CallOutcome::Kind::Escaped;
        o.escapedKind = r.escaped().kind;
        o.message = r.escaped().message;
    }
    return o;
}

struct EndpointRow {
    QString endpoint;
    WireMethod method = WireMethod::Post;
    WireBody body = WireBody::Form;
    QString call;
    WireFields sample;
    std::function<QCoro::Task<CallOutcome>(WireFields fields)> run;

    // The endpoint's name, followed by the call when another row makes the same endpoint.
    QString tag() const;
    QStringList fieldNames() const;
};

// The value of the first field named `key`, or the empty text.
QString fieldValue(const WireFields &fields, const QString &key);

const QList<EndpointRow> &endpointTable();
// The distinct endpoint names of the table, in its order.
QStringList endpointNames();

QString methodName(WireMethod method);

} // namespace zen::test

// The contract between the client and the service, endpoint by endpoint (endpoint_table.h): the
// client has a data-layer call for each endpoint, and that call, made through the repository the
// service locator holds, sends the one request the service takes: the right method, the fields'
// names, order and values as the table gives them, and nothing else; the stand-in serves each
// endpoint with that method only (the other one answers 405) and answers in a form the client reads.
#include "core/network/api_request.h"
#include "endpoint_table.h"
#include "service_fixture.h"
#include "support/task_wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using zen::test::CallOutcome;
using zen::test::EndpointRow;
using zen::test::WireBody;
using zen::test::WireFields;
using zen::test::WireMethod;

namespace {

const EndpointRow *rowTagged(const QString &tag)
{
    for (const EndpointRow &r : zen::test::endpointTable())
        if (r.tag() == tag)
            return &r;
    return nullptr;
}

QString fieldsText(const WireFields &fields)
{
    QStringList out;
    for (const auto &[key, value] : fields)
        out << key + u"="_s + value;
    return out.join(u" & "_s);
}

} // namespace

class TestContractCoverage : public QObject {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> m_fixture;
    QNetworkAccessManager m_nam;
    int m_rowsPassed = 0;

    // A raw request with the method the endpoint does not take; gives the status and the Allow header.
    QPair<int, QByteArray> sendWithOtherMethod(const EndpointRow &row)
    {
        QNetworkRequest request(zen::apiUrl(*m_fixture->http, row.endpoint));
        std::unique_ptr<QNetworkReply> reply;
        if (row.method == WireMethod::Post) {
            reply.reset(m_nam.get(request));
        } else {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            reply.reset(m_nam.post(request, QByteArray()));
        }
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(10000))
            return {0, {}};
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("Allow")};
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<zen::test::ServiceFixture>();
        QVERIFY(m_fixture->server->baseUrl().port() > 0);
    }
    void cleanupTestCase()
    {
        qInfo().noquote() << u"contract rows passed: %1 of %2 (%3 endpoints)"_s.arg(m_rowsPassed)
                                 .arg(zen::test::endpointTable().size())
                                 .arg(zen::test::endpointNames().size());
        m_fixture.reset();
    }

    // The table and the stand-in name the same endpoints: none the client calls is missing from the
    // service, none the service offers is left out of the table. (Pages outside the API, such as the
    // payment gateway's, are not the client's requests.)
    void tableNamesEveryEndpointOfTheService()
    {
        QStringList served;
        for (const QString &name : m_fixture->server->endpointNames())
            if (!name.startsWith(u'/'))
                served << name;
        QStringList table = zen::test::endpointNames();
        table.sort();
        QCOMPARE(table, served);
    }

    // Each row is complete: a call, a runner, and a sample that matches the way its body travels.
    void rowsAreComplete()
    {
        QStringList tags;
        for (const EndpointRow &row : zen::test::endpointTable()) {
            QVERIFY2(!row.call.isEmpty() && row.run, qPrintable(row.endpoint));
            QVERIFY2(!tags.contains(row.tag()), qPrintable(row.tag()));
            tags << row.tag();
            QCOMPARE(row.sample.isEmpty(), row.body == WireBody::None);
            QVERIFY2(row.method == WireMethod::Post || row.body == WireBody::None, qPrintable(row.endpoint));
            QStringList names = row.fieldNames();
            names.removeDuplicates();
            QCOMPARE(names.size(), row.sample.size());
        }
    }

    void contract_data()
    {
        QTest::addColumn<QString>("tag");
        for (const EndpointRow &row : zen::test::endpointTable())
            QTest::newRow(qPrintable(row.tag())) << row.tag();
    }
    void contract()
    {
        QFETCH(QString, tag);
        const EndpointRow *row = rowTagged(tag);
        QVERIFY(row);
        m_fixture->server->reset();

        const CallOutcome outcome = zentest::waitFor(row->run(row->sample));
        // The stand-in's answer reads as one of the client's records (a refusal is a failure, not an error).
        QVERIFY2(outcome.kind != CallOutcome::Kind::Escaped, qPrintable(outcome.toString()));

        QList<devserver::DevServer::RecordedRequest> sent;
        for (const auto &r : m_fixture->server->requests())
            if (r.endpoint == row->endpoint)
                sent << r;
        QCOMPARE(sent.size(), 1);
        QCOMPARE(m_fixture->server->requests().size(), 1); // the call reaches no other endpoint
        const auto &request = sent.first();
        QCOMPARE(request.method, zen::test::methodName(row->method));
        QCOMPARE(request.path, u"/v_123_new_api/"_s + row->endpoint);

        switch (row->body) {
        case WireBody::Form:
            QVERIFY2(request.contentType.startsWith("application/x-www-form-urlencoded"),
                     request.contentType.constData());
            break;
        case WireBody::Multipart:
            QVERIFY2(request.contentType.startsWith("multipart/form-data"), request.contentType.constData());
            break;
        case WireBody::None:
            QVERIFY2(request.body.isEmpty(), request.body.constData());
            break;
        }
        // Names, order and values, as the service reads them (for a GET, its query: none).
        QVERIFY2(request.form == row->sample,
                 qPrintable(u"sent: "_s + fieldsText(request.form) + u"\nwanted: "_s + fieldsText(row->sample)));

        const auto [status, allow] = sendWithOtherMethod(*row);
        QCOMPARE(status, 405);
        QCOMPARE(QString::fromLatin1(allow), zen::test::methodName(row->method));
        ++m_rowsPassed;
    }
};

QTEST_GUILESS_MAIN(TestContractCoverage)
#include "tst_contract_coverage.moc"

#pragma once
// A stand-in service on an ephemeral 127.0.0.1 port and a service locator filled the way start-up
// fills it, but with an in-memory preferences store, a fixed machine identifier and, when given, a
// payment gateway of the test's own (tests/support/fake_payment_gateway.h).
#include "core/di/service_locator.h"
#include "core/network/http_client.h"
#include "core/prefs/preferences_store.h"
#include "core/util/device.util.h"
#include "core/util/url_launcher.h"
#include "dev_server.h"
#include "features/shared/payment/payment_gateway.h"
#include "injection_container.h"

#include <memory>

namespace zen::test {

class FixedDeviceInfo : public DeviceInfoService {
public:
    explicit FixedDeviceInfo(QString id) : m_id(std::move(id)) { }
    QString machineId() override { return m_id; }

private:
    QString m_id;
};

struct ServiceFixture {
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<MemoryPreferencesStore> prefs;
    std::shared_ptr<QtHttpClient> http;

    // Starts the stand-in and fills `sl`. A failure to listen leaves `server` without a port.
    // `gateway`: a scripted payment gateway; none: the web checkout.
    // `launcher`: the outside-address launcher to register (a fake platform); none: the desktop's.
    explicit ServiceFixture(int timeoutMs = 5000, QString machineId = QStringLiteral("machine-0001"),
                            std::shared_ptr<payment::PaymentGateway> gateway = nullptr,
                            std::shared_ptr<UrlLauncher> launcher = nullptr)
        : server(std::make_unique<devserver::DevServer>()), prefs(std::make_shared<MemoryPreferencesStore>())
    {
        server->listen(0);
        http = std::make_shared<QtHttpClient>(server->baseUrl(), timeoutMs);
        sl.reset();
        init(PlatformServices{prefs, http, std::make_shared<FixedDeviceInfo>(std::move(machineId)), nullptr,
                              std::move(gateway), std::move(launcher)});
    }
    ~ServiceFixture() { sl.reset(); }

    // How many requests to `endpoint` the stand-in has recorded.
    qsizetype requestsTo(const QString &endpoint) const
    {
        qsizetype n = 0;
        for (const auto &r : server->requests())
            n += r.endpoint == endpoint;
        return n;
    }
    // The document address the stand-in's viewer page was last asked for.
    QString lastViewerUrl() const
    {
        const auto all = server->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == QLatin1String("/viewer"))
                return it->value(QStringLiteral("url"));
        return QStringLiteral("<none>");
    }
    // The last recorded request to `endpoint`.
    devserver::DevServer::RecordedRequest lastRequest(const QString &endpoint) const
    {
        const auto all = server->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->endpoint == endpoint)
                return *it;
        return {};
    }
};

} // namespace zen::test

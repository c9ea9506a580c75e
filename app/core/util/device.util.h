#pragma once
// The device identifier the service receives with logins, registrations and payments. It is read
// once per start and kept under the preference "DEVICE_ID".
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <memory>

namespace zen {

class PreferencesStore;

inline constexpr const char *DeviceIdKey = "DEVICE_ID";

// The machine's identifier as the client sends it; empty when the machine has none. Throws when it
// can't be read.
class DeviceInfoService {
public:
    virtual ~DeviceInfoService() = default;
    virtual QString machineId() = 0;
};

// This application's identifier of the machine. The machine id (/etc/machine-id, through QSysInfo)
// is never sent as it is (machine-id(5) asks for that): it keys an HMAC-SHA256 over the application's
// own id, and the first 16 bytes, marked as a version 4 UUID, are the identifier; systemd's
// sd_id128_get_machine_app_specific() gives the same. The same on every start of one machine, different
// for every application, and the machine id can't be read back from it. Empty when the machine has no id.
class SystemDeviceInfoService : public DeviceInfoService {
public:
    explicit SystemDeviceInfoService(QByteArray machineId = systemMachineId());
    QString machineId() override;

    static QByteArray systemMachineId();
    // The client's application id.
    static const QUuid &applicationId();
    // `machineId` (32 hex digits; other text is used as it is) as application `app` may send it, in
    // the usual UUID form ("8-4-4-4-12" lower-case hex digits); empty for an empty machine id.
    static QString applicationSpecificId(const QByteArray &machineId, const QUuid &app);

private:
    QByteArray m_machineId;
};

class DeviceUtil {
public:
    virtual ~DeviceUtil() = default;
    // The identifier that was stored, or "NotFound" when reading or storing it raised an error.
    virtual QString getDeviceId() = 0;
};

class DeviceUtilImpl : public DeviceUtil {
public:
    DeviceUtilImpl(std::shared_ptr<DeviceInfoService> info, std::shared_ptr<PreferencesStore> prefs);
    QString getDeviceId() override;

private:
    std::shared_ptr<DeviceInfoService> m_info;
    std::shared_ptr<PreferencesStore> m_prefs;
};

// What request builders put in for a missing "DEVICE_ID".
QString deviceIdOr(const PreferencesStore &prefs, const QString &substitute);

} // namespace zen

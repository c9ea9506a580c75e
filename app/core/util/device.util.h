#pragma once
// The device identifier the service receives with logins, registrations and payments. It is read
// once per start and kept under the preference "DEVICE_ID".
#include <QString>
#include <memory>

namespace zen {

class PreferencesStore;

inline constexpr const char *DeviceIdKey = "DEVICE_ID";

// The machine's identifier; empty when the machine has none. Throws when it can't be read.
class DeviceInfoService {
public:
    virtual ~DeviceInfoService() = default;
    virtual QString machineId() = 0;
};

// The Linux machine identifier (/etc/machine-id, through QSysInfo).
class SystemDeviceInfoService : public DeviceInfoService {
public:
    QString machineId() override;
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

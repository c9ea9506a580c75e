#pragma once
// The key-value preferences store, persisted per user. Reads are synchronous against the in-memory
// copy; a write updates that copy at once and is persisted afterwards.
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace zen {

// The entry of a student's payment reports that wait for the service's verdict and of the orders
// it accepted (the payment outbox, features/shared/payment): it holds no secret, and every
// student's outlives a sign-out.
inline QString paymentOutboxKey(const QString &userId)
{
    return QStringLiteral("PAYMENT_OUTBOX_") + userId;
}
inline bool isPaymentOutboxKey(const QString &key)
{
    return key.startsWith(QLatin1String("PAYMENT_OUTBOX_"));
}

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // The text under `key`; none when the key is absent. A value that is not text gives none too:
    // readers that must tell "absent" from "mistyped" use value().
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual QVariant value(const QString &key) const = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual QStringList keys() const = 0;
    // True when the value was stored (and, where the store persists, written out).
    virtual bool setString(const QString &key, const QString &value) = 0;
    virtual bool setValue(const QString &key, const QVariant &value) = 0;
    virtual bool remove(const QString &key) = 0;
    // Removes every entry (log-out, session expiry).
    virtual bool clear() = 0;
};

// QSettings in an INI file; used by the application. Tests pass their own file.
class SettingsPreferencesStore : public PreferencesStore {
public:
    // The file defaults to <XDG config>/zenvaro/preferences.ini.
    explicit SettingsPreferencesStore(const QString &filePath = defaultPath());
    static QString defaultPath();

    // Opens the store and loads its values; false when the file can't be read.
    bool open();

    std::optional<QString> getString(const QString &key) const override;
    QVariant value(const QString &key) const override;
    bool contains(const QString &key) const override;
    QStringList keys() const override;
    bool setString(const QString &key, const QString &value) override;
    bool setValue(const QString &key, const QVariant &value) override;
    bool remove(const QString &key) override;
    bool clear() override;

private:
    bool sync();
    std::unique_ptr<QSettings> m_settings;
};

// An in-memory store for tests and for a machine whose preferences can't be opened.
class MemoryPreferencesStore : public PreferencesStore {
public:
    std::optional<QString> getString(const QString &key) const override;
    QVariant value(const QString &key) const override { return m_values.value(key); }
    bool contains(const QString &key) const override { return m_values.contains(key); }
    QStringList keys() const override { return m_values.keys(); }
    bool setString(const QString &key, const QString &value) override;
    bool setValue(const QString &key, const QVariant &value) override;
    bool remove(const QString &key) override;
    bool clear() override;

    // Makes every later write fail, to exercise callers' failure paths.
    bool failWrites = false;

private:
    QVariantMap m_values;
};

} // namespace zen

/*
 * Two key-value stores behind one interface: one backed by an INI file, the other by a map in
 * memory. In the file store reads go to QSettings, while a write changes QSettings and then calls
 * sync(), whose result the caller gets back. open() prepares the folder and runs the same sync()
 * once.
 */
#include "preferences_store.h"

#include "core/util/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zen {

static std::optional<QString> asText(const QVariant &v)
{
    // The type is checked because toString() would convert: an int 5 gives none here, not "5".
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

QString SettingsPreferencesStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zenvaro/preferences.ini");
}

bool SettingsPreferencesStore::open()
{
    // The store holds the signed-in student's e-mail, phone and address, and the kept payment reports.
    makePrivateFolder(QFileInfo(m_settings->fileName()).absolutePath());
    // An absent file is no error to QSettings, so a first start can succeed with an empty store.
    return sync();
}

std::optional<QString> SettingsPreferencesStore::getString(const QString &key) const
{
    return asText(m_settings->value(key));
}

QVariant SettingsPreferencesStore::value(const QString &key) const
{
    return m_settings->value(key);
}

bool SettingsPreferencesStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

QStringList SettingsPreferencesStore::keys() const
{
    return m_settings->allKeys();
}

bool SettingsPreferencesStore::sync()
{
    m_settings->sync();
    // Each write replaces the file; the new one is made the user's alone.
    if (QFileInfo::exists(m_settings->fileName()))
        makePrivateFile(m_settings->fileName());
    // Read after the write-out, so that it covers the change just made; without sync() QSettings
    // would put off the write and its error.
    return m_settings->status() == QSettings::NoError;
}

bool SettingsPreferencesStore::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    // A false result does not undo the change: later reads still see the new value in memory.
    return sync();
}

bool SettingsPreferencesStore::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    return sync();
}

bool SettingsPreferencesStore::remove(const QString &key)
{
    m_settings->remove(key);
    return sync();
}

bool SettingsPreferencesStore::clear()
{
    // Payment outbox entries go too, so keeping them through a sign-out is up to the caller.
    m_settings->clear();
    return sync();
}

std::optional<QString> MemoryPreferencesStore::getString(const QString &key) const
{
    // An absent key yields an invalid QVariant, which asText() turns into none.
    return asText(m_values.value(key));
}

bool MemoryPreferencesStore::setString(const QString &key, const QString &value)
{
    return setValue(key, value);
}

bool MemoryPreferencesStore::setValue(const QString &key, const QVariant &value)
{
    // Tested before the map is touched, so a refused write leaves the old value in place, unlike a
    // failed one in the file store.
    if (failWrites)
        return false;
    m_values.insert(key, value);
    return true;
}

bool MemoryPreferencesStore::remove(const QString &key)
{
    if (failWrites)
        return false;
    m_values.remove(key);
    return true;
}

bool MemoryPreferencesStore::clear()
{
    if (failWrites)
        return false;
    m_values.clear();
    return true;
}

} // namespace zen

#pragma once
// The invitation to share the application: a new mail message with a fixed subject and text.
#include <QString>
#include <QUrl>

namespace zen {
class UrlLauncher;

namespace ShareHelper {

QString subject();
// The invitation text, ending with the store page address.
QString text(const QString &storePageUrl);
// mailto:?subject=...&body=... with both values percent-encoded as URI components.
QUrl mailtoUrl(const QString &storePageUrl);
// Opens the mail message; a failure is logged as "ShareApp: " and the error, nothing is shown.
void shareApp(UrlLauncher &launcher, const QString &storePageUrl);

} // namespace ShareHelper
} // namespace zen

/*
 * Builds the invitation as a mailto address and hands it to the UrlLauncher. The subject and text
 * are plain strings; they are encoded only when mailtoUrl joins them, and shareApp launches the
 * result.
 */
#include "share_helper.h"

#include "core/log/log.h"
#include "core/log/log_address.h"
#include "core/util/url_launcher.h"

namespace zen::ShareHelper {

QString subject()
{
    return QStringLiteral("Zenvaro -CSIR NET,GATE,IIT-JAM");
}

QString text(const QString &storePageUrl)
{
    return QStringLiteral(
               "*Zenvaro App Prepare yourself for success with our all-encompassing Exam Preparation App, a "
               "comprehensive solution for students aiming to excel in various competitive exams such as "
               "CSIR-NET-Life Science, GATE Life Science, GATE Biotechnology, IIT-JAM Biotechnology, IIT-JAM "
               "Biological Sciences, state-level exams like SET, school lecturer exams, college lecturer "
               "recruitment exams, M.Sc. Biotech Entrances, NEET, medical entrances.* - ") +
           storePageUrl;
}

// Percent-encoding of a URI component: everything but A-Z a-z 0-9 - _ . ! ~ * ' ( ).
static QString encodeComponent(const QString &s)
{
    // Spaces, commas and "&" are encoded too (a space becomes %20, "&" becomes %26), so a store
    // page address with a query can't end the body field early.
    return QString::fromLatin1(s.toUtf8().toPercentEncoding("!~*'()"));
}

QUrl mailtoUrl(const QString &storePageUrl)
{
    const QString query = QStringLiteral("subject=") + encodeComponent(subject()) + QStringLiteral("&body=") +
                          encodeComponent(text(storePageUrl));
    // Both values are already encoded, so the strict parser takes the string without correcting
    // it.
    return QUrl(QStringLiteral("mailto:?") + query, QUrl::StrictMode);
}

void shareApp(UrlLauncher &launcher, const QString &storePageUrl)
{
    const QUrl url = mailtoUrl(storePageUrl);
    // A refused address and a desktop failure both arrive here as false.
    if (!launcher.launch(url))
        qCCritical(lcUtil).noquote() << "ShareApp: Failed to launch " + addressForLog(url);
}

} // namespace zen::ShareHelper

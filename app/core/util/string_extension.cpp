/*
 * Checks form input and turns service texts into numbers, plain text and display dates. The
 * pattern checks share firstMatchIsWhole, while the conversions fall back to zero or an empty
 * string when the text can't be read. Nothing here throws or keeps state between calls apart from
 * the compiled patterns.
 */
#include "string_extension.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTime>
#include <QUrl>

namespace zen::StringExtension {

// True when the leftmost match of `re` in the text is the whole text.
static bool firstMatchIsWhole(const QRegularExpression &re, const OptText &text)
{
    // An absent text is matched as an empty one, which fails because each pattern here needs at
    // least one character.
    const QString s = text.value_or(QString());
    const QRegularExpressionMatch m = re.match(s);
    // The patterns have no anchors, so this comparison does their work: eleven digits starting
    // with 9 match on the first ten, and 10 is not 11, so the number is refused.
    return m.hasMatch() && m.capturedStart(0) == 0 && m.capturedLength(0) == s.size();
}

bool isValidIndianMobileNo(const OptText &text)
{
    static const QRegularExpression re(QStringLiteral("([6-9][0-9]{9})"));
    return firstMatchIsWhole(re, text);
}

bool isValidEmail(const OptText &text)
{
    static const QRegularExpression re(QStringLiteral("[a-zA-Z0-9][a-zA-Z0-9_.]*@[a-zA-Z0-9]+([.][a-zA-Z]+)+"));
    return firstMatchIsWhole(re, text);
}

bool isValidIndianPincode(const OptText &text)
{
    static const QRegularExpression re(QStringLiteral("([1-9][0-9]{5})"));
    return firstMatchIsWhole(re, text);
}

bool isValidUrl(const OptText &text)
{
    const QString s = text.value_or(QString());
    // A blank or absent address passes, so an optional field can be left empty.
    if (s.isEmpty())
        return true;
    return QUrl(s, QUrl::TolerantMode).isValid();
}

double toDouble(const OptText &text)
{
    bool ok = false;
    const double d = text.value_or(QStringLiteral("0")).trimmed().toDouble(&ok);
    // Empty or unreadable text gives 0.0, the same as an absent one.
    return ok ? d : 0.0;
}

qint64 toInt(const OptText &text)
{
    // The sign is taken off first so that it also works before a hex prefix: "-0x1F" is read as 1F
    // in base 16, 31, and returned as -31.
    QString s = text.value_or(QStringLiteral("0")).trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    // toLongLong accepts a sign of its own, so without this check "--5" would come back as 5
    // instead of 0.
    if (s.isEmpty() || s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-')))
        return 0;
    bool ok = false;
    qint64 v = 0;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toLongLong(&ok, 16);
    else
        v = s.toLongLong(&ok, 10);
    // Letters, fractions and numbers too large for qint64 end here as 0.
    if (!ok)
        return 0;
    return negative ? -v : v;
}

static QString htmlText(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    // Images and other embedded objects become U+FFFC in the plain text; they have no text.
    return doc.toPlainText().remove(QChar::ObjectReplacementCharacter);
}

QString parseHtmlString(const OptText &text)
{
    if (!text || text->isEmpty())
        return QString();
    // The first pass turns "&lt;b&gt;Hi&lt;/b&gt;" into "<b>Hi</b>", the second turns that into
    // "Hi".
    return htmlText(htmlText(*text)).trimmed();
}

QString formatTime(const OptText &text)
{
    if (!text)
        return QString();
    const QString s = text->trimmed();
    if (s.isEmpty())
        return QString();
    // Seconds are optional and single digits are accepted: "9:5" fails the first format, passes
    // the second and gives "09:05 AM".
    QTime t = QTime::fromString(s, QStringLiteral("H:m:s"));
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("H:m"));
    if (!t.isValid())
        return QString();
    // The C locale keeps AM and PM the same whatever the system language; "0:30" gives "12:30 AM".
    return QLocale::c().toString(t, QStringLiteral("hh:mm AP"));
}

QString formatDate(const OptText &text)
{
    if (!text)
        return QString();
    const QString s = text->trimmed();
    if (s.isEmpty())
        return QString();
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-M-d"));
    // A date that is not in the calendar, such as "2024-02-30", is invalid too.
    if (!d.isValid())
        return QString();
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("dd-MMMM-yyyy"));
}

} // namespace zen::StringExtension

/*
 * Splits a form body into fields first and decodes names and values afterwards, so an escaped
 * "%26" or "%3D" stays text and separates nothing.
 */
#include "form_decoder.h"

namespace devserver {

namespace {

// Gives 0 to 15, or -1 for any other character, which decodeComponent takes as "not an escape".
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString decodeComponent(QByteArrayView part)
{
    // Gathered as bytes and read as UTF-8 only at the end, since one character can span several
    // escapes: "%C3%A9" is a single "é".
    QByteArray bytes;
    bytes.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < part.size() && hexValue(part[i + 1]) >= 0 && hexValue(part[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a literal plus.
            bytes += char(hexValue(part[i + 1]) * 16 + hexValue(part[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QList<QPair<QString, QString>> decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &field : body.split('&')) {
        if (field.isEmpty())
            continue;
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c".
        const qsizetype eq = field.indexOf('=');
        if (eq < 0)
            fields.append({decodeComponent(field), QString()});
        else
            fields.append({decodeComponent(QByteArrayView(field).first(eq)),
                           decodeComponent(QByteArrayView(field).sliced(eq + 1))});
    }
    return fields;
}

} // namespace devserver

/*
 * Joins the pairs in list order, escaping each key and value on its own so that a "&" or "="
 * inside them can't split a field.
 */
#include "form_encoder.h"

namespace zen {

static bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

QByteArray formEncodeComponent(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Unsigned, because a negative char would index before hex; "é" is C3 A9 and becomes
        // "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.append(ch);
        } else if (c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0x0F]);
        }
    }
    return out;
}

QByteArray encodeForm(const FormFields &fields)
{
    QByteArray out;
    for (const auto &[key, value] : fields) {
        // Even an empty pair leaves "=", so the text is empty only before the first field.
        if (!out.isEmpty())
            out.append('&');
        out.append(formEncodeComponent(key));
        out.append('=');
        out.append(formEncodeComponent(value));
    }
    return out;
}

} // namespace zen

#include "service_html.h"

#include "core/util/file_cache.h"
#include "core/util/url_launcher.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

namespace zen {

namespace {

using namespace Qt::StringLiterals;

struct Attribute {
    QString name;
    QString value;
};

struct Tag {
    QString name;
    QList<Attribute> attributes;
    bool end = false;
    bool selfClosing = false;

    const Attribute *find(QLatin1String key) const
    {
        for (const Attribute &a : attributes)
            if (a.name == key)
                return &a;
        return nullptr;
    }
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAsciiAlpha(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiAlpha(c) || (c >= u'0' && c <= u'9');
}

QString asciiLower(QString s)
{
    for (QChar &c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

// Text for an attribute value or for text between tags: the five characters that could end or start
// markup are written as references.
void appendEscaped(QString &out, QStringView text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += "&amp;"_L1;
            break;
        case u'<':
            out += "&lt;"_L1;
            break;
        case u'>':
            out += "&gt;"_L1;
            break;
        case u'"':
            out += "&quot;"_L1;
            break;
        case 0:
            out += QChar(0xFFFD);
            break;
        default:
            out += c;
        }
    }
}

void appendCodePoint(QString &out, char32_t cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp > 0xFFFF) {
        out += QChar::highSurrogate(cp);
        out += QChar::lowSurrogate(cp);
    } else {
        out += QChar(char16_t(cp));
    }
}

// A numeric character reference at `in[pos]` ("&#..."): its code point and length, the ";" optional.
std::optional<std::pair<char32_t, qsizetype>> numericReference(QStringView in, qsizetype pos)
{
    qsizetype i = pos + 2;
    const bool hex = i < in.size() && (in[i] == u'x' || in[i] == u'X');
    if (hex)
        ++i;
    const qsizetype digitsStart = i;
    char32_t value = 0;
    while (i < in.size()) {
        const QChar c = in[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            break;
        value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + char32_t(digit);
        ++i;
    }
    if (i == digitsStart)
        return std::nullopt;
    if (i < in.size() && in[i] == u';')
        ++i;
    return std::pair{value, i - pos};
}

// The named references an address or a value plausibly uses; others stay as written (and so are
// shown literally, or make an address invalid, which takes it out).
const QHash<QString, char32_t> &namedReferences()
{
    static const QHash<QString, char32_t> table = {
        {u"amp"_s, U'&'},    {u"lt"_s, U'<'},     {u"gt"_s, U'>'},     {u"quot"_s, U'"'}, {u"apos"_s, U'\''},
        {u"nbsp"_s, 0xA0},   {u"colon"_s, U':'},  {u"sol"_s, U'/'},    {u"tab"_s, U'\t'}, {u"newline"_s, U'\n'},
        {u"period"_s, U'.'}, {u"lpar"_s, U'('},   {u"rpar"_s, U')'},   {u"num"_s, U'#'},  {u"quest"_s, U'?'},
        {u"equals"_s, U'='}, {u"percnt"_s, U'%'}, {u"commat"_s, U'@'}, {u"excl"_s, U'!'}, {u"bsol"_s, U'\\'},
    };
    return table;
}

QString decodeReferences(QStringView in)
{
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size();) {
        if (in[i] != u'&') {
            out += in[i] == QChar(0) ? QChar(0xFFFD) : in[i];
            ++i;
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == u'#') {
            if (const auto ref = numericReference(in, i)) {
                appendCodePoint(out, ref->first);
                i += ref->second;
                continue;
            }
        } else {
            qsizetype j = i + 1;
            while (j < in.size() && j - i <= 32 && isAsciiAlnum(in[j]))
                ++j;
            if (j > i + 1 && j < in.size() && in[j] == u';') {
                const auto it = namedReferences().constFind(asciiLower(in.mid(i + 1, j - i - 1).toString()));
                if (it != namedReferences().constEnd()) {
                    appendCodePoint(out, *it);
                    i = j + 1;
                    continue;
                }
            }
        }
        out += u'&';
        ++i;
    }
    return out;
}

// ---- element and attribute rules --------------------------------------------------------------

// Dropped with everything inside them; the first ones hold raw text, not markup, up to their end tag.
const QSet<QString> kRawTextDropped = {u"script"_s, u"style"_s,   u"textarea"_s, u"title"_s,   u"xmp"_s,
                                       u"iframe"_s, u"noembed"_s, u"noframes"_s, u"noscript"_s};
const QSet<QString> kDroppedWithContent = {u"head"_s,   u"template"_s, u"object"_s, u"applet"_s, u"svg"_s,    u"math"_s,
                                           u"select"_s, u"frameset"_s, u"video"_s,  u"audio"_s,  u"canvas"_s, u"map"_s};
const QSet<QString> kVoid = {u"br"_s,    u"hr"_s,   u"img"_s,    u"input"_s, u"meta"_s,    u"link"_s,
                             u"base"_s,  u"area"_s, u"col"_s,    u"embed"_s, u"param"_s,   u"source"_s,
                             u"track"_s, u"wbr"_s,  u"keygen"_s, u"frame"_s, u"basefont"_s};

// The tags written out, each with the attributes it keeps besides style.
const QHash<QString, QSet<QString>> &allowedTags()
{
    static const QSet<QString> block = {u"align"_s, u"dir"_s};
    static const QSet<QString> inlineTag = {u"dir"_s};
    static const QSet<QString> cell = {u"width"_s, u"height"_s, u"bgcolor"_s, u"colspan"_s,    u"rowspan"_s,
                                       u"align"_s, u"valign"_s, u"nowrap"_s,  u"background"_s, u"dir"_s};
    static const QHash<QString, QSet<QString>> tags = {
        {u"p"_s, block},
        {u"div"_s, block},
        {u"h1"_s, block},
        {u"h2"_s, block},
        {u"h3"_s, block},
        {u"h4"_s, block},
        {u"h5"_s, block},
        {u"h6"_s, block},
        {u"blockquote"_s, block},
        {u"center"_s, block},
        {u"pre"_s, block},
        {u"address"_s, block},
        {u"li"_s, block},
        {u"dl"_s, block},
        {u"dt"_s, block},
        {u"dd"_s, block},
        {u"caption"_s, block},
        {u"thead"_s, block},
        {u"tbody"_s, block},
        {u"tfoot"_s, block},
        {u"span"_s, inlineTag},
        {u"b"_s, inlineTag},
        {u"strong"_s, inlineTag},
        {u"i"_s, inlineTag},
        {u"em"_s, inlineTag},
        {u"u"_s, inlineTag},
        {u"s"_s, inlineTag},
        {u"strike"_s, inlineTag},
        {u"del"_s, inlineTag},
        {u"ins"_s, inlineTag},
        {u"sub"_s, inlineTag},
        {u"sup"_s, inlineTag},
        {u"small"_s, inlineTag},
        {u"big"_s, inlineTag},
        {u"tt"_s, inlineTag},
        {u"code"_s, inlineTag},
        {u"kbd"_s, inlineTag},
        {u"samp"_s, inlineTag},
        {u"var"_s, inlineTag},
        {u"cite"_s, inlineTag},
        {u"dfn"_s, inlineTag},
        {u"q"_s, inlineTag},
        {u"nobr"_s, inlineTag},
        {u"font"_s, {u"color"_s, u"size"_s, u"face"_s}},
        {u"a"_s, {}},
        {u"img"_s, {}},
        {u"br"_s, {}},
        {u"hr"_s, {u"width"_s}},
        {u"ul"_s, {u"type"_s, u"dir"_s}},
        {u"ol"_s, {u"type"_s, u"start"_s, u"dir"_s}},
        {u"table"_s,
         {u"border"_s, u"cellpadding"_s, u"cellspacing"_s, u"width"_s, u"bgcolor"_s, u"align"_s, u"background"_s,
          u"dir"_s}},
        {u"tr"_s, {u"bgcolor"_s, u"align"_s, u"valign"_s}},
        {u"td"_s, cell},
        {u"th"_s, cell},
    };
    return tags;
}

bool matches(const QString &value, const QRegularExpression &re)
{
    return re.match(value).hasMatch();
}

// The value of an attribute as written out, or nullopt when the attribute is dropped.
std::optional<QString> attributeValue(const QString &name, const QString &raw)
{
    static const QRegularExpression colour(u"^#?[A-Za-z0-9]{1,20}$"_s);
    static const QRegularExpression count(u"^\\d{1,4}$"_s);
    static const QRegularExpression length(u"^\\d{1,5}%?$"_s);
    static const QRegularExpression fontSize(u"^[+-]?[0-7]$"_s);
    static const QRegularExpression face(u"^[A-Za-z0-9 ,_-]{1,100}$"_s);
    const QString value = raw.trimmed();
    const QString lower = asciiLower(value);
    if (name == u"align")
        return QSet<QString>{u"left"_s, u"right"_s, u"center"_s, u"justify"_s}.contains(lower) ? std::optional(lower)
                                                                                               : std::nullopt;
    if (name == u"valign")
        return QSet<QString>{u"top"_s, u"middle"_s, u"bottom"_s, u"baseline"_s}.contains(lower) ? std::optional(lower)
                                                                                                : std::nullopt;
    if (name == u"dir")
        return lower == u"ltr" || lower == u"rtl" ? std::optional(lower) : std::nullopt;
    if (name == u"color" || name == u"bgcolor")
        return matches(value, colour) ? std::optional(value) : std::nullopt;
    if (name == u"border" || name == u"cellpadding" || name == u"cellspacing" || name == u"colspan" ||
        name == u"rowspan" || name == u"start")
        return matches(value, count) ? std::optional(value) : std::nullopt;
    if (name == u"width" || name == u"height")
        return matches(value, length) ? std::optional(value) : std::nullopt;
    if (name == u"size")
        return matches(value, fontSize) ? std::optional(value) : std::nullopt;
    if (name == u"face")
        return matches(value, face) ? std::optional(value) : std::nullopt;
    if (name == u"type")
        return QSet<QString>{u"disc"_s, u"circle"_s, u"square"_s, u"1"_s, u"a"_s, u"A"_s, u"i"_s, u"I"_s}.contains(
                   value)
                   ? std::optional(value)
                   : std::nullopt;
    if (name == u"nowrap")
        return QString();
    if (name == u"background") {
        const QUrl url = ServiceHtml::imageAddress(raw);
        return url.isEmpty() ? std::nullopt : std::optional(url.toString(QUrl::FullyEncoded));
    }
    return std::nullopt;
}

// ---- style attributes -------------------------------------------------------------------------

const QSet<QString> kStyleProperties = {u"color"_s,
                                        u"background-color"_s,
                                        u"font"_s,
                                        u"font-family"_s,
                                        u"font-size"_s,
                                        u"font-style"_s,
                                        u"font-weight"_s,
                                        u"font-variant"_s,
                                        u"text-decoration"_s,
                                        u"text-align"_s,
                                        u"text-indent"_s,
                                        u"text-transform"_s,
                                        u"vertical-align"_s,
                                        u"white-space"_s,
                                        u"line-height"_s,
                                        u"letter-spacing"_s,
                                        u"word-spacing"_s,
                                        u"margin"_s,
                                        u"margin-top"_s,
                                        u"margin-right"_s,
                                        u"margin-bottom"_s,
                                        u"margin-left"_s,
                                        u"padding"_s,
                                        u"padding-top"_s,
                                        u"padding-right"_s,
                                        u"padding-bottom"_s,
                                        u"padding-left"_s,
                                        u"border"_s,
                                        u"border-width"_s,
                                        u"border-style"_s,
                                        u"border-color"_s,
                                        u"border-collapse"_s,
                                        u"width"_s,
                                        u"height"_s,
                                        u"float"_s,
                                        u"direction"_s,
                                        u"list-style-type"_s,
                                        u"page-break-before"_s,
                                        u"page-break-after"_s};

// Splits at `separator` outside quotes and parentheses.
QStringList splitOutside(const QString &text, QChar separator)
{
    QStringList parts;
    QString current;
    QChar quote;
    int depth = 0;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
        } else if (c == separator && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

// The address of a value that is exactly one `url(...)`, or nullopt when the value is anything else.
std::optional<QString> soleUrl(const QString &value)
{
    static const QRegularExpression re(u"^url\\(\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\"'()\\s]*))\\s*\\)$"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(value);
    if (!m.hasMatch())
        return std::nullopt;
    for (int g = 1; g <= 3; ++g)
        if (m.capturedStart(g) >= 0)
            return m.captured(g);
    return std::nullopt;
}

// A plain value: no escapes, comments or markup; the only functions are colours, and quoted text
// only where a property names fonts.
bool isPlainValue(const QString &property, const QString &value)
{
    static const QRegularExpression forbidden(u"[\\\\<>{}@;]|/\\*"_s);
    static const QRegularExpression function(u"([A-Za-z_-][A-Za-z0-9_-]*)?\\s*\\("_s);
    if (value.isEmpty() || forbidden.match(value).hasMatch())
        return false;
    if ((value.contains(u'"') || value.contains(u'\'')) && property != u"font-family" && property != u"font")
        return false;
    for (auto it = function.globalMatch(value); it.hasNext();) {
        const QString name = asciiLower(it.next().captured(1));
        if (name != u"rgb" && name != u"rgba" && name != u"hsl" && name != u"hsla")
            return false;
    }
    return true;
}

struct ImageStyle {
    QString width; // as written in a style, "" when not given
    QString height;
};

// The declarations of a style attribute that are kept, joined again. For a picture only its width
// and height are read (into `image`) and nothing is kept.
QString filterStyle(const QString &css, ImageStyle *image)
{
    QStringList kept;
    for (const QString &declaration : splitOutside(css, u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QString property = asciiLower(declaration.left(colon).trimmed());
        const QString value = declaration.mid(colon + 1).trimmed();
        if (image) {
            if (property == u"width")
                image->width = value;
            else if (property == u"height")
                image->height = value;
            continue;
        }
        if (property == u"background-image" || property == u"background") {
            // A background picture: written anew from its one http or https address.
            if (value.contains("url"_L1, Qt::CaseInsensitive)) {
                const std::optional<QString> address = soleUrl(value);
                const QUrl url = address ? ServiceHtml::imageAddress(*address) : QUrl();
                if (!url.isEmpty())
                    kept << u"background-image: url(\""_s + url.toString(QUrl::FullyEncoded) + u"\")"_s;
                continue;
            }
            if (property == u"background-image")
                continue;
        } else if (!kStyleProperties.contains(property)) {
            continue;
        }
        if (isPlainValue(property, value))
            kept << property + u": "_s + value;
    }
    return kept.join(u"; "_s);
}

// ---- picture sizes ----------------------------------------------------------------------------

struct Length {
    qreal value = 0;
    bool percent = false;
};

std::optional<Length> parseLength(const QString &text)
{
    static const QRegularExpression re(u"^\\s*(\\d{1,6}(?:\\.\\d+)?)\\s*(px|%)?\\s*$"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const Length length{m.captured(1).toDouble(), m.captured(2) == u"%"};
    if (length.value <= 0)
        return std::nullopt;
    return length;
}

// ---- the writer -------------------------------------------------------------------------------

class Sanitizer {
public:
    Sanitizer(QStringView in, qreal maxImageWidth, const QHash<QUrl, QSize> &sizes)
        : m_in(in), m_maxWidth(maxImageWidth), m_sizes(sizes)
    {
    }

    ServiceHtml::Result run()
    {
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos];
            if (c == u'<')
                markup();
            else if (c == u'&')
                reference();
            else
                text(c);
        }
        return {m_out, m_unsized, m_shown};
    }

private:
    bool at(qsizetype i, QLatin1String s) const { return m_in.mid(i).startsWith(s, Qt::CaseInsensitive); }

    void text(QChar c)
    {
        if (m_skipping.isEmpty())
            appendEscaped(m_out, QStringView(&c, 1));
        ++m_pos;
    }

    // A character reference in text: a well-formed one is kept as written (the renderer decodes
    // it into text, never into markup), a stray "&" is escaped.
    void reference()
    {
        static const QRegularExpression named(u"^&[A-Za-z][A-Za-z0-9]{0,31};"_s);
        if (m_pos + 1 < m_in.size() && m_in[m_pos + 1] == u'#') {
            if (const auto ref = numericReference(m_in, m_pos)) {
                if (m_skipping.isEmpty()) {
                    QString decoded;
                    appendCodePoint(decoded, ref->first);
                    appendEscaped(m_out, decoded);
                }
                m_pos += ref->second;
                return;
            }
        } else if (const QRegularExpressionMatch m = named.match(m_in.mid(m_pos)); m.hasMatch()) {
            if (m_skipping.isEmpty())
                m_out += m.captured(0);
            m_pos += m.capturedLength(0);
            return;
        }
        text(u'&');
    }

    void skipPast(QLatin1String end)
    {
        const qsizetype found = m_in.indexOf(end, m_pos);
        m_pos = found < 0 ? m_in.size() : found + end.size();
    }

    void markup()
    {
        const qsizetype next = m_pos + 1;
        if (at(m_pos, "<!--"_L1)) {
            // "<!-->" and "<!--->" are whole comments too.
            if (at(m_pos, "<!-->"_L1)) {
                m_pos += 5;
            } else if (at(m_pos, "<!--->"_L1)) {
                m_pos += 6;
            } else {
                m_pos += 4;
                skipPast("-->"_L1);
            }
        } else if (next < m_in.size() && (m_in[next] == u'!' || m_in[next] == u'?')) {
            skipPast(">"_L1); // a doctype, processing instruction or CDATA section
        } else if (next < m_in.size() && m_in[next] == u'/') {
            if (next + 1 < m_in.size() && isAsciiAlpha(m_in[next + 1])) {
                m_pos = next + 1;
                if (auto tag = readTag(true))
                    element(*tag);
            } else {
                skipPast(">"_L1);
            }
        } else if (next < m_in.size() && isAsciiAlpha(m_in[next])) {
            m_pos = next;
            if (auto tag = readTag(false))
                element(*tag);
        } else {
            text(u'<');
        }
    }

    // Reads a tag from its name (the "<" or "</" already passed) through its ">". A tag cut off by the
    // end of the text is no tag at all.
    std::optional<Tag> readTag(bool end)
    {
        Tag tag;
        tag.end = end;
        const qsizetype nameStart = m_pos;
        while (m_pos < m_in.size() && !isSpace(m_in[m_pos]) && m_in[m_pos] != u'/' && m_in[m_pos] != u'>')
            ++m_pos;
        tag.name = asciiLower(m_in.mid(nameStart, m_pos - nameStart).toString());
        QSet<QString> seen;
        while (true) {
            while (m_pos < m_in.size() && (isSpace(m_in[m_pos]) || m_in[m_pos] == u'/')) {
                tag.selfClosing = m_in[m_pos] == u'/';
                ++m_pos;
            }
            if (m_pos >= m_in.size())
                return std::nullopt;
            if (m_in[m_pos] == u'>') {
                ++m_pos;
                return tag;
            }
            tag.selfClosing = false;
            const qsizetype attrStart = m_pos++;
            while (m_pos < m_in.size() && !isSpace(m_in[m_pos]) && m_in[m_pos] != u'/' && m_in[m_pos] != u'>' &&
                   m_in[m_pos] != u'=')
                ++m_pos;
            Attribute attribute{asciiLower(m_in.mid(attrStart, m_pos - attrStart).toString()), {}};
            qsizetype look = m_pos;
            while (look < m_in.size() && isSpace(m_in[look]))
                ++look;
            if (look < m_in.size() && m_in[look] == u'=') {
                m_pos = look + 1;
                while (m_pos < m_in.size() && isSpace(m_in[m_pos]))
                    ++m_pos;
                if (m_pos >= m_in.size())
                    return std::nullopt;
                const QChar quote = m_in[m_pos];
                qsizetype valueStart;
                qsizetype valueEnd;
                if (quote == u'"' || quote == u'\'') {
                    valueStart = m_pos + 1;
                    valueEnd = m_in.indexOf(quote, valueStart);
                    if (valueEnd < 0)
                        return std::nullopt;
                    m_pos = valueEnd + 1;
                } else {
                    valueStart = m_pos;
                    while (m_pos < m_in.size() && !isSpace(m_in[m_pos]) && m_in[m_pos] != u'>')
                        ++m_pos;
                    valueEnd = m_pos;
                }
                attribute.value = decodeReferences(m_in.mid(valueStart, valueEnd - valueStart));
            }
            // The first of two attributes with one name counts, as in a browser.
            if (!seen.contains(attribute.name)) {
                seen.insert(attribute.name);
                tag.attributes << attribute;
            }
        }
    }

    void element(const Tag &tag)
    {
        if (!m_skipping.isEmpty()) {
            if (tag.name == m_skipping && !tag.selfClosing)
                m_skipDepth += tag.end ? -1 : 1;
            if (m_skipDepth == 0)
                m_skipping.clear();
            else if (!tag.end && kRawTextDropped.contains(tag.name))
                skipRawText(tag.name);
            return;
        }
        if (tag.end) {
            if (allowedTags().contains(tag.name) && !kVoid.contains(tag.name))
                m_out += u"</"_s + tag.name + u'>';
            return;
        }
        if (kRawTextDropped.contains(tag.name)) {
            skipRawText(tag.name);
            return;
        }
        if (kDroppedWithContent.contains(tag.name)) {
            if (!tag.selfClosing) {
                m_skipping = tag.name;
                m_skipDepth = 1;
            }
            return;
        }
        const auto rule = allowedTags().constFind(tag.name);
        if (rule == allowedTags().constEnd())
            return; // an unknown or unwanted tag: its content stays
        if (tag.name == u"img") {
            image(tag);
            return;
        }
        m_out += u'<' + tag.name;
        if (tag.name == u"a") {
            if (const Attribute *href = tag.find("href"_L1)) {
                const QUrl url = ServiceHtml::linkAddress(href->value);
                if (!url.isEmpty())
                    appendAttribute(u"href"_s, url.toString(QUrl::FullyEncoded));
            }
        }
        for (const Attribute &a : tag.attributes) {
            if (a.name == u"style") {
                const QString style = filterStyle(a.value, nullptr);
                if (!style.isEmpty())
                    appendAttribute(a.name, style);
            } else if (rule->contains(a.name)) {
                if (const std::optional<QString> value = attributeValue(a.name, a.value))
                    appendAttribute(a.name, *value);
            }
        }
        m_out += u'>';
    }

    // The raw text of a script or style element is passed over up to its end tag.
    void skipRawText(const QString &name)
    {
        const QString end = u"</"_s + name;
        while (true) {
            const qsizetype found = m_in.indexOf(end, m_pos, Qt::CaseInsensitive);
            if (found < 0) {
                m_pos = m_in.size();
                return;
            }
            const qsizetype after = found + end.size();
            if (after >= m_in.size() || isSpace(m_in[after]) || m_in[after] == u'/' || m_in[after] == u'>') {
                m_pos = after;
                readTag(true); // the rest of the end tag
                return;
            }
            m_pos = after;
        }
    }

    void image(const Tag &tag)
    {
        const Attribute *src = tag.find("src"_L1);
        const QUrl url = src ? ServiceHtml::imageAddress(src->value) : QUrl();
        if (url.isEmpty())
            return;
        ImageStyle style;
        if (const Attribute *css = tag.find("style"_L1))
            filterStyle(css->value, &style);
        const Attribute *widthAttribute = tag.find("width"_L1);
        const Attribute *heightAttribute = tag.find("height"_L1);
        // A size in the style wins over the attribute, as in a browser.
        std::optional<Length> width = parseLength(!style.width.isEmpty() ? style.width
                                                  : widthAttribute       ? widthAttribute->value
                                                                         : QString());
        std::optional<Length> height = parseLength(!style.height.isEmpty() ? style.height
                                                   : heightAttribute       ? heightAttribute->value
                                                                           : QString());
        if (height && height->percent)
            height.reset(); // a share of an unknown height: the picture keeps its proportions

        qreal w = 0;
        qreal h = 0;
        if (width && width->percent) {
            w = m_maxWidth * std::min<qreal>(width->value, 100) / 100;
        } else if (width) {
            w = width->value;
            h = height ? height->value : 0;
        } else {
            const auto known = m_sizes.constFind(url);
            if (known == m_sizes.constEnd()) {
                if (!m_unsized.contains(url))
                    m_unsized << url;
                return;
            }
            if (!known->isValid() || known->isEmpty())
                return; // could not be read
            w = known->width();
            h = known->height();
            if (height) {
                w = w * height->value / h;
                h = height->value;
            }
        }
        if (m_maxWidth <= 0)
            return;
        if (w > m_maxWidth) {
            h = h * m_maxWidth / w;
            w = m_maxWidth;
        }
        if (!m_shown.contains(url))
            m_shown << url;
        m_out += u"<img"_s;
        appendAttribute(u"src"_s, url.toString(QUrl::FullyEncoded));
        appendAttribute(u"width"_s, QString::number(std::max<qint64>(1, qint64(std::floor(w)))));
        if (h > 0)
            appendAttribute(u"height"_s, QString::number(std::max<qint64>(1, qRound64(h))));
        m_out += u'>';
    }

    void appendAttribute(const QString &name, const QString &value)
    {
        m_out += u' ' + name + u"=\""_s;
        appendEscaped(m_out, value);
        m_out += u'"';
    }

    QStringView m_in;
    qreal m_maxWidth;
    const QHash<QUrl, QSize> &m_sizes;
    qsizetype m_pos = 0;
    QString m_out;
    QList<QUrl> m_unsized;
    QList<QUrl> m_shown;
    QString m_skipping; // the element whose content is being dropped
    int m_skipDepth = 0;
};

} // namespace

ServiceHtml::Result ServiceHtml::sanitize(const QString &html, qreal maxImageWidth,
                                          const QHash<QUrl, QSize> &naturalSizes)
{
    return Sanitizer(html, maxImageWidth, naturalSizes).run();
}

QUrl ServiceHtml::imageAddress(const QString &value)
{
    const QUrl url = UrlLauncher::fromAddress(value);
    return GeneralFileCache::isFetchable(url) ? url : QUrl();
}

QUrl ServiceHtml::linkAddress(const QString &value)
{
    const QUrl url = UrlLauncher::fromAddress(value);
    return UrlLauncher::isAllowedScheme(url) ? url : QUrl();
}

} // namespace zen

#include "multipart_decoder.h"

namespace devserver {

namespace {

// Parameters of a header value such as `form-data; name="a"; filename="b \"c\".png"`: names lower
// case, quoted values unquoted. A backslash takes a following quote or backslash as it is; any other
// backslash is part of the value, since browsers write a file name's backslashes unescaped (they
// percent-encode only its quotes and line breaks).
QList<QPair<QByteArray, QByteArray>> headerParameters(const QByteArray &value)
{
    QList<QPair<QByteArray, QByteArray>> out;
    qsizetype i = value.indexOf(';');
    while (i >= 0 && i < value.size()) {
        ++i; // past ';'
        const qsizetype eq = value.indexOf('=', i);
        const qsizetype semi = value.indexOf(';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            i = semi;
            continue;
        }
        const QByteArray name = value.mid(i, eq - i).trimmed().toLower();
        qsizetype j = eq + 1;
        while (j < value.size() && (value[j] == ' ' || value[j] == '\t'))
            ++j;
        QByteArray v;
        if (j < value.size() && value[j] == '"') {
            for (++j; j < value.size() && value[j] != '"'; ++j) {
                if (value[j] == '\\' && j + 1 < value.size() && (value[j + 1] == '"' || value[j + 1] == '\\'))
                    ++j;
                v += value[j];
            }
            i = value.indexOf(';', j);
        } else {
            const qsizetype end = value.indexOf(';', j);
            v = value.mid(j, end < 0 ? -1 : end - j).trimmed();
            i = end;
        }
        out.append({name, v});
    }
    return out;
}

std::optional<QByteArray> parameter(const QByteArray &value, const QByteArray &name)
{
    for (const auto &[k, v] : headerParameters(value))
        if (k == name)
            return v;
    return std::nullopt;
}

// One part: its header block, an empty line, its bytes.
std::optional<MultipartPart> readPart(const QByteArray &raw)
{
    const qsizetype blank = raw.indexOf("\r\n\r\n");
    QByteArray headers;
    QByteArray data;
    if (raw.startsWith("\r\n")) { // no headers at all
        data = raw.mid(2);
    } else if (blank >= 0) {
        headers = raw.first(blank);
        data = raw.mid(blank + 4);
    } else {
        return std::nullopt;
    }
    MultipartPart part;
    bool disposition = false;
    for (const QByteArray &line : headers.split('\n')) {
        const QByteArray l = line.trimmed();
        const qsizetype colon = l.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = l.first(colon).trimmed().toLower();
        const QByteArray value = l.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            disposition = true;
            part.name = QString::fromUtf8(parameter(value, "name").value_or(QByteArray()));
            if (const auto filename = parameter(value, "filename"))
                part.filename = QString::fromUtf8(*filename);
        } else if (name == "content-type") {
            part.contentType = value;
        }
    }
    if (!disposition)
        return std::nullopt;
    part.data = data;
    return part;
}

} // namespace

std::optional<QByteArray> multipartBoundary(const QByteArray &contentType)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/"))
        return std::nullopt;
    auto boundary = parameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty())
        return std::nullopt;
    return boundary;
}

std::optional<QList<MultipartPart>> decodeMultipart(const QByteArray &body, const QByteArray &boundary)
{
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    // The first delimiter opens the body or a line of its own (after a preamble).
    qsizetype at = body.startsWith(delimiter) ? 0 : body.indexOf("\r\n" + delimiter);
    if (at < 0)
        return std::nullopt;
    if (!body.startsWith(delimiter))
        at += 2;
    QList<MultipartPart> parts;
    for (;;) {
        qsizetype pos = at + delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts; // the closing delimiter; an epilogue after it is ignored
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return std::nullopt; // cut off before the closing delimiter
        std::optional<MultipartPart> part = readPart(body.mid(pos, next - pos));
        if (!part)
            return std::nullopt;
        parts.append(std::move(*part));
        at = next + 2;
    }
}

} // namespace devserver

#pragma once
// The stand-in's own reader of multipart/form-data bodies (the profile update sends its picture this
// way). Like the form reader it is independent of the client's encoder.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace devserver {

// One part of a multipart body.
struct MultipartPart {
    QString name;                    // the Content-Disposition "name"
    std::optional<QString> filename; // the "filename", present for a file part (possibly empty)
    QByteArray contentType;          // the part's Content-Type header; empty when it has none
    QByteArray data;                 // the bytes, exactly as sent

    bool operator==(const MultipartPart &) const = default;
};

// The boundary named by a Content-Type header ("multipart/form-data; boundary=..." with the value
// plain or quoted); none when the type is not multipart or names no boundary.
std::optional<QByteArray> multipartBoundary(const QByteArray &contentType);

// The parts in body order; none when the body is not a complete multipart body for `boundary` (no
// opening delimiter, a part without its header block, or no closing delimiter).
std::optional<QList<MultipartPart>> decodeMultipart(const QByteArray &body, const QByteArray &boundary);

} // namespace devserver

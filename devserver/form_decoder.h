#pragma once
// The stand-in's own reader of application/x-www-form-urlencoded bodies. It is deliberately
// independent of the client's encoder, so that a fault in one is not mirrored by the other.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace devserver {

// Fields in body order (duplicates kept). "+" is a space, %XX a byte, values are UTF-8;
// a "%" not followed by two hex digits stays as it is. A field without "=" has an empty value.
QList<QPair<QString, QString>> decodeForm(const QByteArray &body);

} // namespace devserver

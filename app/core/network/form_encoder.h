#pragma once
// application/x-www-form-urlencoded bodies. QUrlQuery leaves "+" unencoded, which servers read as a
// space, so the encoding is our own: every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) is
// percent-encoded from UTF-8, a space becomes "+".
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zen {

using FormFields = QList<QPair<QString, QString>>;

QByteArray formEncodeComponent(const QString &text);
QByteArray encodeForm(const FormFields &fields);

} // namespace zen

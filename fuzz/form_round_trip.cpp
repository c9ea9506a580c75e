// The client's form encoder against the stand-in's own decoder: fields encoded and decoded again are
// the fields that went in, in their order. The input is the fields: NUL ends a field, 0x01 ends its
// key, the bytes are read as UTF-8 (as every text of the client is). The raw input also goes to the
// decoder, which must read any body.
#include "fuzz_support.h"

#include "core/network/form_encoder.h"
#include "form_decoder.h"

#include <QByteArray>

ZENFUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)devserver::decodeForm(input);

    zen::FormFields fields;
    if (!input.isEmpty()) {
        for (const QByteArray &field : input.split('\0')) {
            const qsizetype split = field.indexOf('\x01');
            if (split < 0)
                fields.append({QString::fromUtf8(field), QString()});
            else
                fields.append({QString::fromUtf8(field.first(split)), QString::fromUtf8(field.mid(split + 1))});
        }
    }
    const QByteArray body = zen::encodeForm(fields);
    const auto decoded = devserver::decodeForm(body);
    if (decoded != fields) {
        QString detail = QStringLiteral("body: ") + QString::fromLatin1(body);
        zenfuzz::fail("decoded fields differ from the encoded ones", detail);
    }
    return 0;
}

// The purchase road's reading of amounts. Whatever the text, the amount is within the held range;
// an amount read is the number the text writes (as a double reads it, to the paisa); the written
// form of an amount reads back as the same amount. The first eight bytes, as a double, also go
// through the reading of a reply's real.
#include "fuzz_support.h"

#include "core/util/money.util.h"

#include <QByteArray>
#include <cmath>
#include <cstring>

using zen::money::Paise;

namespace {

void checkAmount(Paise amount, const QString &from)
{
    zenfuzz::require(amount >= -zen::money::MaxPaise && amount <= zen::money::MaxPaise, "an amount out of range", from);
    const QString written = zen::money::text(amount);
    zenfuzz::require(zen::money::fromText(written) == std::max<Paise>(amount, 0),
                     "the written amount reads back as another", from + QStringLiteral(" -> ") + written);
}

} // namespace

ZENFUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const Paise amount = zen::money::fromText(text);
    checkAmount(amount, text);
    if (amount != 0) {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        zenfuzz::require(ok && std::isfinite(value), "an amount read from a text that is no number", text);
        const double paise = value * 100.0;
        zenfuzz::require(std::abs(paise - double(amount)) <= 1.0 + std::abs(paise) * 1e-12,
                         "an amount other than the text's number",
                         text + QStringLiteral(" -> ") + QString::number(amount));
    }

    if (size >= sizeof(double)) {
        double real;
        std::memcpy(&real, data, sizeof real);
        const Paise fromReal = zen::money::fromReal(real);
        checkAmount(fromReal, QString::number(real, 'g', 17));
        if (std::isfinite(real) && std::abs(real) < 1e10)
            zenfuzz::require(std::abs(real * 100.0 - double(fromReal)) <= 1.0, "a real read as another amount",
                             QString::number(real, 'g', 17));
    }
    return 0;
}

#include "price.util.h"

#include <cmath>

namespace zen::price {

std::optional<double> readNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    // QString::toDouble reads the C locale and also accepts "inf" and "nan"; those are no prices.
    const double value = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double priceOf(const std::optional<QString> &text)
{
    return readNumber(text).value_or(0.0);
}

QString priceTag(double price)
{
    return price > 0 ? QStringLiteral("PAID") : QStringLiteral("FREE");
}

QString percentText(const std::optional<QString> &text)
{
    // std::round takes halves away from zero; a result of -0 is written as 0.
    const double whole = std::round(readNumber(text).value_or(0.0));
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0) + QLatin1Char('%');
}

} // namespace zen::price

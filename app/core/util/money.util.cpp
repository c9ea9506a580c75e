#include "money.util.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <limits>

namespace zen::money {

namespace {

// A decimal number as written: value = (negative ? -1 : 1) * digits * 10^exponent, `digits` without
// leading zeros (empty for zero).
struct Decimal {
    bool negative = false;
    QByteArray digits;
    qint64 exponent = 0;
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

std::optional<Decimal> parse(QStringView s)
{
    Decimal d;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        d.negative = s[i] == QLatin1Char('-');
        ++i;
    }
    QByteArray all;
    qsizetype whole = 0;
    while (i < n && isDigit(s[i])) {
        all.append(char(s[i].unicode()));
        ++whole;
        ++i;
    }
    qsizetype fraction = 0;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(s[i])) {
            all.append(char(s[i].unicode()));
            ++fraction;
            ++i;
        }
    }
    if (whole + fraction == 0)
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
            negativeExponent = s[i] == QLatin1Char('-');
            ++i;
        }
        if (i >= n || !isDigit(s[i]))
            return std::nullopt;
        while (i < n && isDigit(s[i])) {
            // Far beyond any amount held either way; saturating keeps the arithmetic below safe.
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (s[i].unicode() - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    qsizetype lead = 0;
    while (lead < all.size() && all[lead] == '0')
        ++lead;
    d.digits = all.mid(lead);
    d.exponent = exponent - fraction;
    return d;
}

// The decimal in whole paise, halves away from zero; none when it is beyond MaxPaise in size.
std::optional<Paise> toPaise(const Decimal &d)
{
    if (d.digits.isEmpty())
        return 0;
    const qint64 scale = d.exponent + 2; // paise are hundredths
    const qint64 count = d.digits.size();
    // The whole part of the amount in paise has count + scale digits; MaxPaise has 14.
    if (count + scale > 14)
        return std::nullopt;
    Paise magnitude = 0;
    if (scale >= 0) {
        for (char c : d.digits)
            magnitude = magnitude * 10 + (c - '0');
        for (qint64 k = 0; k < scale; ++k)
            magnitude *= 10;
    } else {
        const qint64 kept = count + scale; // digits before the decimal point of the paise amount
        for (qint64 k = 0; k < kept; ++k)
            magnitude = magnitude * 10 + (d.digits[k] - '0');
        // The first dropped digit decides: 5 or more is at least a half, so the amount rounds up.
        const char first = kept >= 0 ? d.digits[kept] : '0';
        if (first >= '5')
            ++magnitude;
    }
    if (magnitude > MaxPaise)
        return std::nullopt;
    return d.negative ? -magnitude : magnitude;
}

} // namespace

Paise fromText(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    const auto decimal = parse(QStringView(*text).trimmed());
    if (!decimal)
        return 0;
    return toPaise(*decimal).value_or(0);
}

Paise fromReal(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return 0;
    // The shortest text that reads back as the same double is the decimal the service meant.
    return fromText(QString::number(*value, 'g', QLocale::FloatingPointShortest));
}

QString text(Paise amount)
{
    if (amount <= 0)
        return QStringLiteral("0.0");
    const Paise rupees = amount / 100;
    const int cents = int(amount % 100);
    QString out = QString::number(rupees) + QLatin1Char('.');
    if (cents % 10 == 0)
        return out + QString::number(cents / 10);
    return out + QString::number(cents).rightJustified(2, QLatin1Char('0'));
}

} // namespace zen::money

#pragma once
// The one reading and writing of amounts of money on the purchase road (price, discount, delivery,
// final price, amount payable). The service sends amounts as texts (and the discount as a JSON real);
// they are read the way the lists read a number, held in whole paise so that sums and differences are
// exact, and written as the shortest decimal with a fractional part. The written text is both what a
// screen shows and what a request carries, so the two never differ.
//
// Reading: surrounding white space is allowed; an optional sign, digits with an optional decimal point
// and an optional exponent ("1e3" is 1000). An absent or unreadable text, "NaN", "Infinity" and an
// amount beyond MaxPaise in size read as 0. The amount is rounded to whole paise, halves away from
// zero, on the decimal value as written ("1.005" is 1.01, although the nearest double lies below).
#include <QString>
#include <QtGlobal>
#include <optional>

namespace zen::money {

using Paise = qint64;

// 10^13 paise (10^11 rupees): the largest amount held; anything larger in size reads as 0.
inline constexpr Paise MaxPaise = 10'000'000'000'000;

// The amount a text stands for, in paise (negative for a negative text).
Paise fromText(const std::optional<QString> &text);

// A real from a reply (the discount's "price"), read through its shortest decimal form, so 1.005
// counts as 1.01; NaN and the infinities count as 0.
Paise fromReal(std::optional<double> value);

// "450.0", "12.5", "89.91", "0.3", "0.0". An amount below 0 is written "0.0": no price below zero is
// shown or sent to the payment gateway.
QString text(Paise amount);

} // namespace zen::money

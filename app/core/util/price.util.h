#pragma once
// The one reading of the service's price and percent texts, shared by every list, card and footer
// that shows them (test series, class series, coupons, payments).
//
// A text is a number only when it reads, trimmed, as a finite decimal number: "12.75", "0", "-3",
// "1e2". "inf", "nan", "", "abc", "12abc" and an absent text are not numbers.
#include <QString>
#include <optional>

namespace zen::price {

// The number the text reads as, or nothing when it is not a number.
std::optional<double> readNumber(const std::optional<QString> &text);

// A price as the lists take it: the number, 0 when the text is not one.
double priceOf(const std::optional<QString> &text);

// "PAID" for a price above 0, else "FREE".
QString priceTag(double price);

// A percent as a whole number followed by "%": halves round away from zero ("12.5" -> "13%",
// "12.75" -> "13%", "15.0" -> "15%"); a text that is not a number gives "0%".
QString percentText(const std::optional<QString> &text);

} // namespace zen::price

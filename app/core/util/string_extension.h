#pragma once
// Text helpers for form input and service texts. Every operation takes a text that may be absent.
#include <QString>
#include <optional>

namespace zen::StringExtension {

using OptText = std::optional<QString>;

bool isValidIndianMobileNo(const OptText &text);
bool isValidEmail(const OptText &text);
bool isValidIndianPincode(const OptText &text);
bool isValidUrl(const OptText &text);
double toDouble(const OptText &text);
qint64 toInt(const OptText &text);
// The text of the HTML, parsed twice (so entity-escaped mark-up goes too), trimmed.
QString parseHtmlString(const OptText &text);
// "14:05:00" -> "02:05 PM"; "" when absent, empty or unreadable.
QString formatTime(const OptText &text);
// "2024-03-05" -> "05-March-2024"; "" when absent, empty or unreadable.
QString formatDate(const OptText &text);

} // namespace zen::StringExtension

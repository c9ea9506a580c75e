#pragma once
// The figures of a test card on the start-test list: attempts allowed and used, whether the test
// can be started, and the ordinal of an attempt number.
#include <QString>
#include <optional>

namespace zen::series {

// An attempt figure read as a whole number; absent or not a whole number ("2.5", "abc") is 0.
qint64 attemptFigure(const std::optional<QString> &text);
// Allowed minus used when used is below allowed, else 0.
qint64 remainingAttempts(const std::optional<QString> &allowed, const std::optional<QString> &used);
// "Start Exam" is offered only while used is below allowed (the test's dates play no part).
bool canStartExam(const std::optional<QString> &allowed, const std::optional<QString> &used);

// The ordinal suffix by the last decimal digit alone, teens included: 1 "st", 2 "nd", 3 "rd",
// every other digit "th" (11 -> "st", 12 -> "nd", 13 -> "rd"; negative numbers by their last digit
// taken as 0 to 9).
QString ordinalSuffix(qint64 number);
// An attempt number ("question_attempt_no") as an ordinal: read as a whole number, 1 when absent
// or not one; "1st", "11st", "22nd".
QString attemptOrdinal(const std::optional<QString> &attemptNo);

} // namespace zen::series

/*
 * Pure functions that turn a question's raw marks and progress numbers into what the test screen
 * shows, and decide where a palette tap may lead. They keep no state, so the result depends on the
 * arguments alone.
 */
#include "online_test_rules.h"

#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"

#include <cmath>

namespace zen::series::online_test_rules {

QString positiveMarks(const QVariant &questionMark)
{
    if (!questionMark.isValid() || questionMark.isNull())
        return QStringLiteral("0");
    bool ok = false;
    // Text such as "nan" or "inf" can parse as a number, hence the check for a finite value as
    // well.
    const double value = questionMark.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
    // Enough places for any mark a test gives, then the zeros at the end go.
    QString text = QString::number(value, 'f', 6);
    // The fixed format always has a decimal point, so the zeros of a whole number survive: 100
    // becomes "100.000000", then "100.", then "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value rounds to "-0.000000" and would be shown as "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString negativeMarks(const QVariant &negativeMark)
{
    if (!negativeMark.isValid() || negativeMark.isNull())
        return QStringLiteral("0");
    return negativeMark.toString();
}

QColor progressColor(int progress, const QColor &notVisited, const QColor &error)
{
    using P = OnlineTestBloc::Progress;
    // There is no default case; a number outside the enum leaves the switch and gets the last
    // return.
    switch (P(progress)) {
    case P::ProgressNotVisited:
        return notVisited;
    case P::ProgressNotAnswered:
        return error;
    case P::ProgressAnswered:
        return QColor(0xFF1BB75D);
    case P::ProgressMarkedNotAnswered:
        return QColor(0xFFFFA2E5);
    case P::ProgressMarkedAnswered:
        return QColor(0xFFFFFF00);
    }
    return notVisited;
}

bool paletteJumps(int status, int index, int currentIndex)
{
    using S = OnlineTestBloc::Status;
    switch (S(status)) {
    case S::Answered:
    case S::NotAnswered:
        return true;
    case S::NotVisited:
        // Strictly below: with question 5 shown, an unvisited 4 opens, while 6 does not.
        return index < currentIndex;
    }
    return false;
}

} // namespace zen::series::online_test_rules

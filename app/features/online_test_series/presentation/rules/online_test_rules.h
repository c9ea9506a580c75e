#pragma once
// What the online-test screen draws from a question and its progress: the marks cards, the colours
// of the palette and where a tap on the palette may go. QML reaches them through `OnlineTestRules`.
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace zen::series {

namespace online_test_rules {

// "+ve Marks": `question_mark` as a decimal number without trailing zeros ("2.00" is "2", "2.5"
// stays "2.5"); "0" when absent or not a number.
QString positiveMarks(const QVariant &questionMark);
// "-ve Marks": `negative_mark` as given; "0" when absent.
QString negativeMarks(const QVariant &negativeMark);
// The palette's colour of an OnlineTestBloc::Progress value: not visited in `notVisited` (marked or
// not), not answered in `error`, answered 0xFF1BB75D, marked and not answered 0xFFFFA2E5, marked
// and answered 0xFFFFFF00. Anything else is `notVisited`.
QColor progressColor(int progress, const QColor &notVisited, const QColor &error);
// Whether a tap on palette number `index` (an OnlineTestBloc::Status) turns the pager: a visited
// question always, a not visited one only below the shown question.
bool paletteJumps(int status, int index, int currentIndex);

} // namespace online_test_rules

class OnlineTestRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnlineTestRules)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString positiveMarks(const QVariant &v) const { return online_test_rules::positiveMarks(v); }
    Q_INVOKABLE QString negativeMarks(const QVariant &v) const { return online_test_rules::negativeMarks(v); }
    Q_INVOKABLE QColor progressColor(int progress, const QColor &notVisited, const QColor &error) const
    {
        return online_test_rules::progressColor(progress, notVisited, error);
    }
    Q_INVOKABLE bool paletteJumps(int status, int index, int currentIndex) const
    {
        return online_test_rules::paletteJumps(status, index, currentIndex);
    }
};

} // namespace zen::series

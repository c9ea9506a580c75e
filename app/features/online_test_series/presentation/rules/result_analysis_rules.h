#pragma once
// What the result analysis draws from a report: the score text, the figure tiles, the solution
// pages' chips, highlights and answer lines, and which video links open something. QML reaches
// the parts it needs through `ResultAnalysisRules`.
#include "features/online_test_series/data/models/validate_exam.response.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zen::series::result_analysis_rules {

// The whole-number part of `obtainMarks` read as a decimal number, cut toward zero ("0" when absent
// or not a number), "/", then `totalMarks` ("0" when absent): 37.5 of 100 is "37/100", -3.5 "-3/100".
QString scoreText(const std::optional<QString> &obtainMarks, std::optional<qint64> totalMarks);

// The seven figures of the Result tab, from the report's first result (none: every value "0" and
// the score "0/0"); "notAnswered" may be negative. Keys: correct, wrong, notAnswered, score, rank,
// candidates, topper, and for the chart: questions, notAnsweredCount, correctCount, wrongCount.
QVariantMap figures(const std::optional<Result> &result);

// An answer given by option numbers as letters: "1,3" is "A, C", "1-4" "A-D", " 2 " "B"; a part
// that is not one of "1" to "7" stays as it is (trimmed). Absent: "".
QString mapAnswer(const std::optional<QString> &answer);

// The text content of an HTML fragment, read once and trimmed: "<p>1</p><p>2</p>" is "12",
// "&lt;b&gt;5&lt;/b&gt;" is "<b>5</b>". Absent: "".
QString parseHtmlString(const std::optional<QString> &html);

enum class Verdict { Correct, Wrong, NotAnswered };
// Which chip a solution page selects. A choice question compares the sets of option numbers (split at
// "," or "-", trimmed, empty parts dropped, any order); a "RangeAnswer" question the whole texts.
// No answer at all: NotAnswered.
Verdict verdict(const ExamExplanation &e);

enum class Highlight { Plain, Key, WrongChoice };
// The letter box of option `option` (0 for A): Key when "correctanswer" is exactly its number, else
// WrongChoice when "useranswer" is exactly its number, else Plain.
Highlight optionHighlight(const ExamExplanation &e, int option);

bool isRange(const ExamExplanation &e);
// The option tiles a choice question shows, by index (0 for A): A always; B, C and D when their text
// is present and not empty. None for a "RangeAnswer" question.
QList<int> shownOptions(const ExamExplanation &e);

// "Your Answer: " and "Correct Answer: " without their labels.
QString yourAnswer(const ExamExplanation &e);
QString correctAnswer(const ExamExplanation &e);

// One solution page as QML reads it: question, verdict (a Verdict), options [{letter, html,
// highlight}], yourAnswer, correctAnswer.
QVariantMap solutionPage(const ExamExplanation &e);

// Whether "Exampdf" may be handed to the media engine: an absolute http or https address with a host.
// The engine opens local files and many protocols, so nothing else goes to it.
bool playableVideoUrl(const QString &url);

// The id of a link of the video-hosting service, "" when it has none.
QString videoIdOf(const QString &link);

} // namespace zen::series::result_analysis_rules

namespace zen::series {

class ResultAnalysisRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ResultAnalysisRules)
    QML_SINGLETON

public:
    enum class Verdict { Correct, Wrong, NotAnswered };
    Q_ENUM(Verdict)
    enum class Highlight { Plain, Key, WrongChoice };
    Q_ENUM(Highlight)

    using QObject::QObject;
    Q_INVOKABLE bool playableVideoUrl(const QString &url) const { return result_analysis_rules::playableVideoUrl(url); }
    Q_INVOKABLE QString videoIdOf(const QString &link) const { return result_analysis_rules::videoIdOf(link); }
};

} // namespace zen::series

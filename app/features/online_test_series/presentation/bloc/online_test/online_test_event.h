#pragma once
// The events of one attempt, in the order the holder registers their handlers. Indexes are global
// question indexes (0 to N-1 across the subjects).
#include "features/online_test_series/domain/entities/question_status.h"

#include <QList>
#include <QString>
#include <variant>

namespace zen::series::online_test {

// The pager shows another page.
struct ChangePage {
    int index = 0;
    bool operator==(const ChangePage &) const = default;
};
// "ENG" <-> "HI" for the option texts.
struct ToggleLanguage {
    bool operator==(const ToggleLanguage &) const = default;
};
// A new answer list: option letters in the order chosen, or the typed text as the only item.
struct ChooseAnswer {
    int index = 0;
    QList<QString> answer;
    bool operator==(const ChooseAnswer &) const = default;
};
struct SaveAnswer {
    int index = 0;
    QuestionStatus status = QuestionStatus::answered;
    bool operator==(const SaveAnswer &) const = default;
};
// The footer's forward arrow: an unsaved choice is dropped.
struct SkipQuestion {
    int index = 0;
    bool operator==(const SkipQuestion &) const = default;
};
struct MarkForReviewQuestion {
    int index = 0;
    bool operator==(const MarkForReviewQuestion &) const = default;
};
struct UnMarkForReviewQuestion {
    int index = 0;
    bool operator==(const UnMarkForReviewQuestion &) const = default;
};
// The reason chosen in the report dialog.
struct ChangeReportType {
    QString code;
    bool operator==(const ChangeReportType &) const = default;
};
struct ReportQuestion {
    QString examId;
    QString questionId;
    bool operator==(const ReportQuestion &) const = default;
};
struct LoadExamData {
    QString examId;
    bool operator==(const LoadExamData &) const = default;
};
struct FinishExam {
    QString examId;
    bool operator==(const FinishExam &) const = default;
};

using OnlineTestEvent =
    std::variant<ChangePage, ToggleLanguage, ChooseAnswer, SaveAnswer, SkipQuestion, MarkForReviewQuestion,
                 UnMarkForReviewQuestion, ChangeReportType, ReportQuestion, LoadExamData, FinishExam>;

} // namespace zen::series::online_test

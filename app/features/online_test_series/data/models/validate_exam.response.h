#pragma once
// A finished attempt as the service describes it: the answer of "validateexam" and of
// "viewreport". Integer fields take JSON integers only (a fraction or a text aborts the read);
// text fields take JSON strings only.
#include "core/json/json.h"

#include <QList>
#include <array>
#include <optional>

namespace zen::series {

// The attempt's score.
struct Result {
    std::optional<qint64> id;
    std::optional<qint64> totalMarks;
    std::optional<qint64> totalQuestion;
    std::optional<qint64> attempedQuestion;
    std::optional<qint64> correctAnswer;
    std::optional<qint64> wrongAnswer;
    std::optional<qint64> negativeMarks;
    // A decimal number as text, possibly with a fraction.
    std::optional<QString> obtainMarks;
    std::optional<QString> userRank;
    std::optional<QString> totalUser;
    std::optional<QString> maxMarks;

    static Result fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const Result &) const = default;
};

// The figures of one section (subject).
struct Analysis {
    std::optional<QString> subject;
    std::optional<QString> totalQuestion;
    std::optional<qint64> attemped;
    std::optional<qint64> correct;
    std::optional<qint64> wrong;

    static Analysis fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const Analysis &) const = default;
};

inline constexpr int ExplainedOptionCount = 5; // options A to E

// The solution of one question.
struct ExamExplanation {
    std::optional<QString> id;
    std::optional<QString> questiontype;
    // Option numbers ("1" for A) joined by "," or "-"; for a "RangeAnswer" question the key.
    std::optional<QString> correctanswer;
    std::optional<QString> direction;
    std::optional<QString> question;
    // For a "RangeAnswer" question the first two are the bounds of the correct range.
    std::array<std::optional<QString>, ExplainedOptionCount> answers;
    std::optional<QString> directionHindi;
    std::optional<QString> questionHindi;
    std::array<std::optional<QString>, ExplainedOptionCount> answersHindi;
    std::optional<QString> explanation;
    // Absent when the question was not answered.
    std::optional<QString> useranswer;

    static ExamExplanation fromJson(const Json &json);
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ExamExplanation &) const = default;
};

struct ValidateExamResponse {
    std::optional<QList<Result>> result;
    std::optional<QString> recordId;
    std::optional<QList<Analysis>> analysis;
    std::optional<QList<ExamExplanation>> examExplanation;
    std::optional<QString> exampdf;
    std::optional<QString> youtubeUrl;
    std::optional<QString> offerexam;
    std::optional<QString> examMessage;
    std::optional<QString> examname;
    std::optional<bool> success;
    std::optional<QString> message;

    static ValidateExamResponse fromJson(const Json &json);
    // The reader's key order; the three lists only when present, every other key always.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    // The id of the first result, if any.
    std::optional<qint64> firstResultId() const;
    bool operator==(const ValidateExamResponse &) const = default;
};

} // namespace zen::series

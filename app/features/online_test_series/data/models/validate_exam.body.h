#pragma once
// The submission of an attempt ("validateexam"): every answered question in one form field
// "quizarray" that carries a compact JSON document, {"data":[{"qId":101,"cAnswer":"B"}]}.
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::series {

// One answered question.
struct AnswerData {
    qint64 qId = 0;
    // The option letters in the order chosen, joined by ","; for a typed answer the text as typed.
    QString cAnswer;

    // A question id as the service takes it: the trimmed text as a decimal integer, 0 when it is
    // absent or not one (logged at error level, since that answer can't be matched).
    static qint64 questionNumber(const std::optional<QString> &id);
    // The answer of a question with this id and answer list; nothing when the list is empty. A
    // single item goes as it is, several are joined by ",".
    static std::optional<AnswerData> fromAnswer(const std::optional<QString> &id, const QList<QString> &answer);

    // "qId", "cAnswer".
    Json toJson() const;
    bool operator==(const AnswerData &) const = default;
};

struct QuizData {
    QList<AnswerData> data;

    // {"data": [...]}.
    Json toJson() const;
    // The compact JSON text of toJson() (no spaces, UTF-8 as it is), written directly.
    QByteArray toText() const;
    bool operator==(const QuizData &) const = default;
};

struct ValidateExamBody {
    QuizData quizarray;
    QString quizid;
    QString userid;

    // "quizarray" (the JSON text of the answers), "quizid", "userid".
    Json toJson() const;
    bool operator==(const ValidateExamBody &) const = default;
};

} // namespace zen::series

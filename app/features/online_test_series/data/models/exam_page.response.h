#pragma once
// The questions of a test as "exampage" gives them: subjects in the test's order, each with its
// questions. The answer is one object with "Success", "subjects" (the names) and one key per
// subject holding a list of questions or an object whose "data" is that list.
#include "core/json/json.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace zen::series {

inline constexpr int OptionCount = 6; // options A to F

// One question. Every field is a text; any JSON value but null is kept as its text form.
struct QuestionData {
    std::optional<QString> id;
    std::optional<QString> direction;
    // "MultiAnswer", "RangeAnswer", anything else: one option.
    std::optional<QString> questiontype;
    std::optional<QString> question;
    std::array<std::optional<QString>, OptionCount> answers;
    std::optional<QString> directionHindi;
    std::optional<QString> questionHindi;
    std::array<std::optional<QString>, OptionCount> answersHindi;
    std::optional<QString> questionMark;
    std::optional<QString> negativeMark;

    static QuestionData fromJson(const Json &json);
    // All twenty keys in order, absent fields as null.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }

    bool isMultiAnswer() const;
    bool isRangeAnswer() const;
    // Option `index` (0 for A) exists when its English text is not empty after trimming and is
    // not "NULL".
    bool hasOption(int index) const;
    // The indexes of the options that exist, in order.
    QList<int> optionIndexes() const;
    // The option's text in the test language: Hindi when `hindi`, else English ("" when absent).
    QString optionText(int index, bool hindi) const;

    bool operator==(const QuestionData &) const = default;
};

// The questions of one subject.
struct ExamPageResponse {
    QList<QuestionData> data;

    // Takes any JSON value: a list is the question list; an object whose "data" is a list gives
    // that list; anything else gives no questions. A list item that is not an object aborts the
    // read.
    static ExamPageResponse fromJson(const Json &value);
    // {"data": [...]}.
    Json toJson() const;
    bool operator==(const ExamPageResponse &) const = default;
};

// The subjects of a test in order, each with its questions.
class ExamSubjects {
public:
    struct Entry {
        QString name;
        ExamPageResponse questions;
        bool operator==(const Entry &) const = default;
    };

    // The "exampage" reading: questions only when "Success" is true (a present, non-null "Success"
    // must be a boolean) and "subjects" is present; each name (a text) reads the answer's own key
    // of that name. A name given twice keeps the place of its first occurrence.
    static ExamSubjects fromAnswer(const Json &answer);

    // Sets a subject's questions; a new name goes last, a known one keeps its place.
    void set(const QString &name, ExamPageResponse questions);
    const ExamPageResponse *find(const QString &name) const;

    const QList<Entry> &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QList<QString> names() const;
    // The question counts per subject, in order.
    QList<int> counts() const;
    int totalQuestions() const;

    bool operator==(const ExamSubjects &) const = default;

private:
    QList<Entry> m_entries;
};

} // namespace zen::series

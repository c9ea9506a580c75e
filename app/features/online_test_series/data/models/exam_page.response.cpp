#include "exam_page.response.h"

namespace zen::series {

namespace {

const char *const AnswerKeys[OptionCount] = {"answer1", "answer2", "answer3", "answer4", "answer5", "answer6"};
const char *const HindiAnswerKeys[OptionCount] = {"answer1_hindi", "answer2_hindi", "answer3_hindi",
                                                  "answer4_hindi", "answer5_hindi", "answer6_hindi"};

// A value's text form: a string as it is, other values as the service's clients print them.
std::optional<QString> anyText(const Json &object, const char *key)
{
    const auto it = object.find(std::string_view(key));
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return toQString(it->get_ref<const std::string &>());
    if (it->is_structured())
        return mapText(*it);
    return toQString(it->dump());
}

} // namespace

QuestionData QuestionData::fromJson(const Json &json)
{
    // Checks the object and names the record in a type error.
    const JsonReader r(json, "QuestionData");
    QuestionData q;
    q.id = anyText(json, "id");
    q.direction = anyText(json, "direction");
    q.questiontype = anyText(json, "questiontype");
    q.question = anyText(json, "question");
    for (int i = 0; i < OptionCount; ++i)
        q.answers[i] = anyText(json, AnswerKeys[i]);
    q.directionHindi = anyText(json, "direction_hindi");
    q.questionHindi = anyText(json, "question_hindi");
    for (int i = 0; i < OptionCount; ++i)
        q.answersHindi[i] = anyText(json, HindiAnswerKeys[i]);
    q.questionMark = anyText(json, "question_mark");
    q.negativeMark = anyText(json, "negative_mark");
    return q;
}

Json QuestionData::toJson() const
{
    JsonWriter w;
    w.text("id", id).text("direction", direction).text("questiontype", questiontype).text("question", question);
    for (int i = 0; i < OptionCount; ++i)
        w.text(AnswerKeys[i], answers[i]);
    w.text("direction_hindi", directionHindi).text("question_hindi", questionHindi);
    for (int i = 0; i < OptionCount; ++i)
        w.text(HindiAnswerKeys[i], answersHindi[i]);
    return w.text("question_mark", questionMark).text("negative_mark", negativeMark).take();
}

bool QuestionData::isMultiAnswer() const
{
    return questiontype == QStringLiteral("MultiAnswer");
}

bool QuestionData::isRangeAnswer() const
{
    return questiontype == QStringLiteral("RangeAnswer");
}

bool QuestionData::hasOption(int index) const
{
    if (index < 0 || index >= OptionCount || !answers[index])
        return false;
    const QString text = answers[index]->trimmed();
    return !text.isEmpty() && text != QLatin1String("NULL");
}

QList<int> QuestionData::optionIndexes() const
{
    QList<int> out;
    for (int i = 0; i < OptionCount; ++i)
        if (hasOption(i))
            out.push_back(i);
    return out;
}

QString QuestionData::optionText(int index, bool hindi) const
{
    if (index < 0 || index >= OptionCount)
        return {};
    return (hindi ? answersHindi[index] : answers[index]).value_or(QString());
}

ExamPageResponse ExamPageResponse::fromJson(const Json &value)
{
    const Json *list = nullptr;
    if (value.is_array()) {
        list = &value;
    } else if (value.is_object()) {
        const auto it = value.find("data");
        if (it != value.end() && it->is_array())
            list = &*it;
    }
    ExamPageResponse out;
    if (!list)
        return out;
    out.data.reserve(static_cast<qsizetype>(list->size()));
    for (const Json &item : *list) {
        if (!item.is_object())
            throw JsonTypeError(QStringLiteral("ExamPageResponse.data: expected a list of objects, got %1")
                                    .arg(QString::fromLatin1(JsonReader::typeName(item))));
        out.data.push_back(QuestionData::fromJson(item));
    }
    return out;
}

Json ExamPageResponse::toJson() const
{
    Json list = Json::array();
    for (const QuestionData &q : data)
        list.push_back(q.toJson());
    Json out = Json::object();
    out["data"] = std::move(list);
    return out;
}

ExamSubjects ExamSubjects::fromAnswer(const Json &answer)
{
    const JsonReader r(answer, "exampage");
    ExamSubjects out;
    const std::optional<bool> success = r.flag("Success");
    if (!success.value_or(false))
        return out;
    const std::optional<QList<QString>> subjects = r.textList("subjects");
    if (!subjects)
        return out;
    for (const QString &name : *subjects) {
        const std::string key = toStd(name);
        const auto it = answer.find(key);
        static const Json missing;
        out.set(name, ExamPageResponse::fromJson(it == answer.end() ? missing : *it));
    }
    return out;
}

void ExamSubjects::set(const QString &name, ExamPageResponse questions)
{
    for (Entry &e : m_entries) {
        if (e.name == name) {
            e.questions = std::move(questions);
            return;
        }
    }
    m_entries.push_back({name, std::move(questions)});
}

const ExamPageResponse *ExamSubjects::find(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.name == name)
            return &e.questions;
    return nullptr;
}

QList<QString> ExamSubjects::names() const
{
    QList<QString> out;
    for (const Entry &e : m_entries)
        out.push_back(e.name);
    return out;
}

QList<int> ExamSubjects::counts() const
{
    QList<int> out;
    for (const Entry &e : m_entries)
        out.push_back(int(e.questions.data.size()));
    return out;
}

int ExamSubjects::totalQuestions() const
{
    int total = 0;
    for (const Entry &e : m_entries)
        total += int(e.questions.data.size());
    return total;
}

} // namespace zen::series

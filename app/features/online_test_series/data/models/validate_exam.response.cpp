/*
 * Reads and writes the full record of a finished attempt: its score, the figures per subject and
 * the solution of each question. ValidateExamResponse is the root and reads its three lists
 * through the element types Result, Analysis and ExamExplanation. The answer options are handled
 * by loops over two key tables that reading and writing share, while the other keys are spelled
 * out in both directions and must be kept equal by hand. firstResultId() then picks the attempt's
 * id out of the record.
 */
#include "validate_exam.response.h"

#include "features/online_test_series/data/models/series_json.h"

namespace zen::series {

namespace {

// Slot i holds the key of option i + 1, so "answer3" belongs to index 2, and the Hindi table below
// runs in parallel. If ExplainedOptionCount grows, both tables need new entries, since slots
// without an initialiser would be null pointers.
const char *const ExplainedKeys[ExplainedOptionCount] = {"answer1", "answer2", "answer3", "answer4", "answer5"};
const char *const ExplainedHindiKeys[ExplainedOptionCount] = {"answer1_hindi", "answer2_hindi", "answer3_hindi",
                                                              "answer4_hindi", "answer5_hindi"};

} // namespace

Result Result::fromJson(const Json &json)
{
    const JsonReader r(json, "Result");
    Result x;
    x.id = wholeNumber(r, "id");
    x.totalMarks = wholeNumber(r, "totalMarks");
    x.totalQuestion = wholeNumber(r, "totalQuestion");
    x.attempedQuestion = wholeNumber(r, "attempedQuestion");
    x.correctAnswer = wholeNumber(r, "correctAnswer");
    x.wrongAnswer = wholeNumber(r, "wrongAnswer");
    x.negativeMarks = wholeNumber(r, "negativeMarks");
    // The marks obtained are read as text, so "12.5" is kept exactly; the same value in one of the
    // integer fields above would abort the read.
    x.obtainMarks = r.text("obtainMarks");
    x.userRank = r.text("userRank");
    x.totalUser = r.text("totalUser");
    x.maxMarks = r.text("maxMarks");
    return x;
}

Json Result::toJson() const
{
    return JsonWriter()
        .integer("id", id)
        .integer("totalMarks", totalMarks)
        .integer("totalQuestion", totalQuestion)
        .integer("attempedQuestion", attempedQuestion)
        .integer("correctAnswer", correctAnswer)
        .integer("wrongAnswer", wrongAnswer)
        .integer("negativeMarks", negativeMarks)
        .text("obtainMarks", obtainMarks)
        .text("userRank", userRank)
        .text("totalUser", totalUser)
        .text("maxMarks", maxMarks)
        .take();
}

Analysis Analysis::fromJson(const Json &json)
{
    const JsonReader r(json, "Analysis");
    Analysis a;
    a.subject = r.text("subject");
    // Text here, although Result reads a key of the same name as an integer: "25" is accepted in
    // this type and 25 in the other.
    a.totalQuestion = r.text("totalQuestion");
    a.attemped = wholeNumber(r, "attemped");
    a.correct = wholeNumber(r, "correct");
    a.wrong = wholeNumber(r, "wrong");
    return a;
}

Json Analysis::toJson() const
{
    return JsonWriter()
        .text("subject", subject)
        .text("totalQuestion", totalQuestion)
        .integer("attemped", attemped)
        .integer("correct", correct)
        .integer("wrong", wrong)
        .take();
}

ExamExplanation ExamExplanation::fromJson(const Json &json)
{
    const JsonReader r(json, "ExamExplanation");
    ExamExplanation e;
    e.id = r.text("id");
    e.questiontype = r.text("questiontype");
    e.correctanswer = r.text("correctanswer");
    e.direction = r.text("direction");
    e.question = r.text("question");
    // Each option has its own slot, so one without text leaves a gap instead of moving the later
    // options forward; the index can be relied on as the option's number less one.
    for (int i = 0; i < ExplainedOptionCount; ++i)
        e.answers[i] = r.text(ExplainedKeys[i]);
    e.directionHindi = r.text("direction_hindi");
    e.questionHindi = r.text("question_hindi");
    for (int i = 0; i < ExplainedOptionCount; ++i)
        e.answersHindi[i] = r.text(ExplainedHindiKeys[i]);
    e.explanation = r.text("explanation");
    e.useranswer = r.text("useranswer");
    return e;
}

Json ExamExplanation::toJson() const
{
    // The writer is a named object because the option loops interrupt the chain; the keys still go
    // out in the order fromJson reads them.
    JsonWriter w;
    w.text("id", id)
        .text("questiontype", questiontype)
        .text("correctanswer", correctanswer)
        .text("direction", direction)
        .text("question", question);
    for (int i = 0; i < ExplainedOptionCount; ++i)
        w.text(ExplainedKeys[i], answers[i]);
    w.text("direction_hindi", directionHindi).text("question_hindi", questionHindi);
    for (int i = 0; i < ExplainedOptionCount; ++i)
        w.text(ExplainedHindiKeys[i], answersHindi[i]);
    return w.text("explanation", explanation).text("useranswer", useranswer).take();
}

ValidateExamResponse ValidateExamResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "ValidateExamResponse");
    ValidateExamResponse v;
    v.result = r.list<Result>("result");
    v.recordId = r.text("record_id");
    v.analysis = r.list<Analysis>("analysis");
    v.examExplanation = r.list<ExamExplanation>("examExplanation");
    v.exampdf = r.text("Exampdf");
    v.youtubeUrl = r.text("youtube_url");
    v.offerexam = r.text("Offerexam");
    v.examMessage = r.text("exam_message");
    v.examname = r.text("Examname");
    v.success = r.flag("Success");
    v.message = r.text("Message");
    return v;
}

Json ValidateExamResponse::toJson() const
{
    JsonWriter w;
    // An absent list leaves its key out, while a present but empty one still writes the key.
    // Without the check the key would appear in either case. The writes are split up so that
    // "record_id" keeps its place between the lists.
    if (result)
        w.value("result", listOrNull(result));
    w.text("record_id", recordId);
    if (analysis)
        w.value("analysis", listOrNull(analysis));
    if (examExplanation)
        w.value("examExplanation", listOrNull(examExplanation));
    return w.text("Exampdf", exampdf)
        .text("youtube_url", youtubeUrl)
        .text("Offerexam", offerexam)
        .text("exam_message", examMessage)
        .text("Examname", examname)
        .flag("Success", success)
        .text("Message", message)
        .take();
}

std::optional<qint64> ValidateExamResponse::firstResultId() const
{
    // Both checks must come before first(). The result is also empty when the first record has no
    // id; later records are not searched, so ids of (none, 7) give nothing.
    if (!result || result->isEmpty())
        return std::nullopt;
    return result->first().id;
}

} // namespace zen::series

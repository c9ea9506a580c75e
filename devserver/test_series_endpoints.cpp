// Online test series: the catalogue of a category, subscriptions, the content tree (groups, units,
// topics), the tests of a topic with the student's attempts, a test's figures and questions, the
// scoring of a submission, question reports, attempt reports and feedback.
//
// Everything lives in state()["test_series"] (seed: test_series.json):
//  - "category_ids": the type "1" main categories that hold test series;
//  - "series": the series with the client's keys plus "kind" ("combo" or "indivisual");
//  - "subscriptions": user id -> [{"product_type", "product_id"}];
//  - "groups" (by series id), "units" (by group id), "topics" (by unit id): the content tree;
//  - "tests": topic id -> {"regular": [test ids], "live": [test ids]};
//  - "exams": test id -> the test with "subjects": [{"name", "form" ("list" or "data"),
//    "questions"}]; each question carries the client's keys plus the key the service keeps to
//    itself ("key": option numbers joined by ","; a range question's "key" and "range" bounds;
//    "explanation");
//  - "generated_exams": tests whose questions are generated when the server starts;
//  - "attempts": [{"id", "user_id", "quiz_id", "date", "quizarray"}], the raw submission as sent;
//  - "reports", "feedback": what the students sent, as sent.
#include "classroom_state.h"
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace devserver {

namespace {

using endpoint_util::declined;
using endpoint_util::member;
using endpoint_util::text;
using endpoint_util::utf8;

using Req = DevServer::RecordedRequest;

// Indexed by option number minus one: index 0 is option A, stored as number 1 in a question's
// "key". The Hindi table runs in step with this one, so a change of order or length in one must be
// made in both.
const char *const kAnswerKeys[] = {"answer1", "answer2", "answer3", "answer4", "answer5", "answer6"};
const char *const kHindiAnswerKeys[] = {"answer1_hindi", "answer2_hindi", "answer3_hindi",
                                        "answer4_hindi", "answer5_hindi", "answer6_hindi"};
// The reasons reportQuestion accepts, compared exactly and with case; a report with another code
// is declined and not stored.
const QSet<QString> kReportCodes = {QStringLiteral("data-incomplete"), QStringLiteral("wrong-question"),
                                    QStringLiteral("wrong-options"), QStringLiteral("other-issues")};

// A decimal text as the service reads marks and bounds; nothing when it is not a finite number.
std::optional<double> number(const QString &value)
{
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Marks as the service writes them: up to two decimals, no trailing zeros ("37.5", "-1", "4").
QString marksText(double value)
{
    // Without this, a tiny negative rest such as -0.001 would be formatted as "-0.00" and end up
    // as "-0".
    if (std::abs(value) < 0.005)
        return QStringLiteral("0");
    // Two decimals are written first so that the trimming has a point to stop at: 4 gives "4.00",
    // then "4.", then "4", while 100 gives "100.00" and keeps the zeros before the point. 37.5
    // gives "37.50" and then "37.5".
    QString s = QString::number(value, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// The root object of this area. It is looked up afresh on each call, and a value that is missing
// or not an object is replaced by an empty one, so callers can index the result directly. The
// reference points into the live state, so writes through it are kept.
Json &seriesArea(DevServer &server)
{
    Json &a = server.state()["test_series"];
    if (!a.is_object())
        a = Json::object();
    return a;
}

// Makes sure every container of this area exists before a handler keeps references into it (an
// insertion into an ordered object may move the values beside it).
void prepareSeries(DevServer &server)
{
    // A container of the wrong type is replaced by an empty one, which drops what it held; one of
    // the right type is left alone. Repeated calls therefore change nothing, and the handlers can
    // iterate and append without checking the types again.
    Json &a = seriesArea(server);
    for (const char *key : {"subscriptions", "groups", "units", "topics", "tests", "exams"})
        if (!a[key].is_object())
            a[key] = Json::object();
    for (const char *key : {"category_ids", "series", "generated_exams", "attempts", "reports", "feedback"})
        if (!a[key].is_array())
            a[key] = Json::array();
}

// True when a user record in the shared state has this id. An empty id is refused first, so a
// request without a user id can't match a record whose id also reads as empty.
bool userExists(DevServer &server, const QString &userId)
{
    const Json &users = server.state()["users"];
    if (userId.isEmpty() || !users.is_array())
        return false;
    return std::any_of(users.begin(), users.end(), [&](const Json &u) { return text(u, "id") == userId; });
}

// ---- Products and subscriptions -------------------------------------------------------------

const Json *seriesById(DevServer &server, const QString &id)
{
    // The first series with this id wins. The result points into the stored array, so use it
    // before anything is added to or removed from "series".
    for (const Json &s : seriesArea(server)["series"])
        if (!id.isEmpty() && text(s, "id") == id)
            return &s;
    return nullptr;
}

// What a subscription needs to know of a product. The classroom adds its class series here as the
// product type "video".
struct Product {
    QString title;
    // Set only when the series' "type" is exactly "Paid"; another or a missing type counts as
    // free, and subscribe then lets the student in.
    bool paid = false;
};

// Knows only the type "series"; other types give nothing, which subscribe answers as a course that
// is not available. Subscribe handles "video" itself before it comes here.
std::optional<Product> findProduct(DevServer &server, const QString &productType, const QString &productId)
{
    if (productType == QLatin1String("series")) {
        if (const Json *s = seriesById(server, productId))
            return Product{text(*s, "title"), text(*s, "type") == QLatin1String("Paid")};
    }
    return std::nullopt;
}

// True when the student's list has an entry with both this type and this id, so the same id under
// another product type does not count. A student without a list simply holds nothing.
bool holds(DevServer &server, const QString &userId, const QString &productType, const QString &productId)
{
    const Json *list = member(seriesArea(server)["subscriptions"], utf8(userId));
    if (!list || !list->is_array())
        return false;
    return std::any_of(list->begin(), list->end(), [&](const Json &sub) {
        return text(sub, "product_type") == productType && text(sub, "product_id") == productId;
    });
}

// The series as the client reads it, with the student's standing as a JSON integer.
Json seriesRecord(DevServer &server, const Json &s, const QString &userId)
{
    static const char *const textKeys[] = {"id", "title", "cat_id", "enddate", "description", "expiry_date"};
    static const char *const laterKeys[] = {"totaltest", "is_discount", "actual_price", "price",    "dis_price",
                                            "examtype",  "type",        "branch",       "share_url"};
    Json out = Json::object();
    for (const char *key : textKeys)
        if (const Json *v = member(s, key))
            out[key] = *v;
    if (const Json *v = member(s, "image"))
        out["image"] = *v;
    // Worked out on each call from the subscriptions rather than read from the stored series, so
    // the flag changes as soon as subscribe has added an entry.
    out["is_subscribed"] = holds(server, userId, QStringLiteral("series"), text(s, "id")) ? 1 : 0;
    // Keys the stored series lacks are left out rather than sent as null. Since only listed keys
    // are copied, a new key in the seed, like "kind" now, does not reach the client until it is
    // added to one of these lists.
    for (const char *key : laterKeys)
        if (const Json *v = member(s, key))
            out[key] = *v;
    if (const Json *v = member(s, "video_duration"))
        out["video_duration"] = *v;
    if (const Json *v = member(s, "discount_coupon"))
        out["discount_coupon"] = *v;
    return out;
}

// Tells an unknown category from an empty one: a category missing from "category_ids" is declined,
// while a known one without series of the requested kind succeeds with an empty "data" list.
DevServer::Reply categorySeries(DevServer &server, const Req &req)
{
    const QString catId = req.value(QStringLiteral("catid"));
    const QString kind = req.value(QStringLiteral("type"));
    const QString userId = req.value(QStringLiteral("user_id"));
    const Json &categories = seriesArea(server)["category_ids"];
    // Only ids stored as JSON strings can match; a category id written as a number in the seed is
    // passed over.
    const bool known = std::any_of(categories.begin(), categories.end(),
                                   [&](const Json &c) { return c.is_string() && c.get<std::string>() == utf8(catId); });
    if (!known)
        return declined(server, "No test series found for this category.");
    if (kind != QLatin1String("combo") && kind != QLatin1String("indivisual"))
        return declined(server, "Unknown series type.");
    Json data = Json::array();
    for (const Json &s : seriesArea(server)["series"])
        if (text(s, "cat_id") == catId && text(s, "kind") == kind)
            data.push_back(seriesRecord(server, s, userId));
    return server.jsonReply({{"data", std::move(data)}, {"Success", true}, {"Message", "Series found"}});
}

// Checks run from the student to the product to its price, and nothing is written until all have
// passed. Subscribing again to a product already held succeeds without adding a second entry.
DevServer::Reply subscribe(DevServer &server, const Req &req)
{
    const QString productId = req.value(QStringLiteral("product_id"));
    const QString userId = req.value(QStringLiteral("user_id"));
    const QString productType = req.value(QStringLiteral("product_type"));
    if (!userExists(server, userId))
        return declined(server, "Please sign in to subscribe.");
    if (productType == QLatin1String("video")) {
        // A class series: its subscriptions live with the classroom.
        const Json series = classroomSeries(server, userId, productId);
        if (series.is_null())
            return declined(server, "This course is not available.");
        // Compares JSON values, so only the string "Paid" matches; a series without "type" gives
        // null here and is treated as free.
        if (series.value("type", Json()) == Json("Paid"))
            return declined(server, "This is a paid course. Please contact us to buy it.");
        classroomSubscribe(server, userId, productId);
        return server.jsonReply({{"Success", true}, {"Message", "Subscribed successfully"}});
    }
    const std::optional<Product> product = findProduct(server, productType, productId);
    if (!product)
        return declined(server, "This course is not available.");
    if (product->paid)
        return declined(server, "This is a paid course. Please contact us to buy it.");
    if (!holds(server, userId, productType, productId)) {
        Json &subs = seriesArea(server)["subscriptions"];
        // Creates the student's entry as null when there is none, and the next step turns it into
        // an array. The reference is taken after that insertion, which may move the other
        // students' lists.
        Json &list = subs[utf8(userId)];
        if (!list.is_array())
            list = Json::array();
        list.push_back({{"product_type", utf8(productType)}, {"product_id", utf8(productId)}});
    }
    return server.jsonReply({{"Success", true}, {"Message", "Subscribed successfully"}});
}

// The lookup behind "study_type_details": the detail of one product by its study type, or nothing
// for an unknown one. The classroom adds "video_series" here.
std::optional<Json> studyTypeDetail(DevServer &server, const QString &studyType, const QString &id,
                                    const QString &userId)
{
    if (studyType == QLatin1String("video_series")) {
        Json series = classroomSeries(server, userId, id);
        return series.is_null() ? std::nullopt : std::optional<Json>(std::move(series));
    }
    // Study types other than "video_series" are not told apart here: the id alone decides, looked
    // up among the test series.
    if (const Json *s = seriesById(server, id))
        return seriesRecord(server, *s, userId);
    return std::nullopt;
}

// This answer uses the lower-case "status" and "message" where the other replies here use
// "Success" and "Message", and it carries the single record inside a one-element "data" array.
DevServer::Reply studyTypeDetails(DevServer &server, const Req &req)
{
    const std::optional<Json> detail =
        studyTypeDetail(server, req.value(QStringLiteral("study_type")), req.value(QStringLiteral("id")),
                        req.value(QStringLiteral("user_id")));
    if (!detail)
        return server.jsonReply({{"status", false}, {"message", "No details found for this course."}});
    return server.jsonReply({{"status", true}, {"message", "Details found"}, {"data", Json::array({*detail})}});
}

// ---- Content tree ------------------------------------------------------------------------

DevServer::Reply treeLevel(DevServer &server, const char *table, const QString &id, const char *listKey,
                           const char *missing)
{
    // A parent id without a list is declined with the caller's message, but a stored empty list is
    // a success with no entries. The list goes out exactly as stored, under the key the caller
    // names.
    const Json *list = member(seriesArea(server)[table], utf8(id));
    if (!list || !list->is_array())
        return declined(server, missing);
    return server.jsonReply({{listKey, *list}, {"Success", true}, {"Message", "Data found"}});
}

DevServer::Reply examGroups(DevServer &server, const Req &req)
{
    return treeLevel(server, "groups", req.value(QStringLiteral("series_id")), "exam_groups",
                     "No subjects found for this series.");
}

DevServer::Reply examUnits(DevServer &server, const Req &req)
{
    // Units are sent under "exam_groups", the same key as the groups one level up; only the table
    // they are read from differs.
    return treeLevel(server, "units", req.value(QStringLiteral("group_id")), "exam_groups",
                     "No units found for this subject.");
}

DevServer::Reply examTopics(DevServer &server, const Req &req)
{
    return treeLevel(server, "topics", req.value(QStringLiteral("unit_id")), "exam_topics",
                     "No topics found for this unit.");
}

// ---- Tests and their questions -----------------------------------------------------------

// A long two-language test, made once per process.
Json generatedExam(const Json &plan)
{
    // A default applies only when the key is missing. A count stored as text makes the JSON
    // library throw instead of falling back to 0. With 0 questions the test still has its three
    // subjects, all empty.
    const int total = plan.value("questions", 0);
    const char *const subjects[] = {"Reasoning", "Mathematics", "English"};
    Json exam = Json::object();
    exam["id"] = plan.value("id", "");
    exam["title"] = plan.value("title", "");
    exam["exam_type"] = "regular";
    exam["image"] = "{{base}}/files/images/tests/practice.png";
    exam["no_of_attempt"] = plan.value("no_of_attempt", "1");
    exam["deauration"] = plan.value("deauration", "60");
    exam["is_complete"] = "0";
    exam["startdate"] = "2024-03-05";
    exam["starttime"] = "08:00:00";
    exam["enddate"] = "2026-12-31";
    exam["endtime"] = "23:00:00";
    exam["youtube_url"] = "https://www.youtube.com/watch?v=ZenvaroRev3";
    exam["Exampdf"] = "{{base}}/files/videos/exam_review.mp4";
    exam["Offerexam"] = "0";
    exam["exam_message"] = "";
    Json list = Json::array();
    // Rounds up, so that three subjects have room for all questions; the check on `made` in the
    // loop below cuts the last ones short. For 10 questions this is 4, which gives 4, 4 and 2; for
    // 100 it is 34, which gives 34, 34 and 32.
    const int perSubject = (total + 2) / 3;
    int made = 0;
    for (int s = 0; s < 3; ++s) {
        Json questions = Json::array();
        for (int i = 0; i < perSubject && made < total; ++i, ++made) {
            const int n = made + 1;
            const std::string num = std::to_string(n);
            Json q = Json::object();
            // Ids are plain numbers because answers are matched through questionNumber. They run
            // on across the subjects (100001, 100002 and so on) and stay unique within a test,
            // though each generated test uses the same ones.
            q["id"] = std::to_string(100000 + n);
            q["direction"] = nullptr;
            // The three question types take turns: question 1 is a single choice, 2 a multiple
            // choice, 3 a range, 4 a single choice again. An empty "questiontype" is marked as a
            // single choice by markAnswer.
            const int kind = n % 3;
            q["questiontype"] = kind == 1 ? "" : kind == 2 ? "MultiAnswer" : "RangeAnswer";
            q["question"] = "<p>Question " + num + ": which of the following statements about the sequence " + num +
                            ", " + std::to_string(n * 2) + ", " + std::to_string(n * 3) +
                            " holds? Read every option carefully before you choose.</p>";
            // A range question gets empty option texts instead of none, so each of the six keys
            // exists for all question types.
            for (int o = 0; o < 6; ++o)
                q[kAnswerKeys[o]] = kind == 0 ? std::string()
                                              : "<p>Option " + std::string(1, char('A' + o)) + " for question " + num +
                                                    ": the next term is " + std::to_string(n * (4 + o)) + "</p>";
            q["direction_hindi"] = nullptr;
            q["question_hindi"] = "<p>प्रश्न " + num + ": अनुक्रम " + num + ", " + std::to_string(n * 2) + ", " +
                                  std::to_string(n * 3) +
                                  " के बारे में निम्नलिखित में से कौन सा कथन सही है? उत्तर चुनने से पहले हर विकल्प "
                                  "ध्यान से पढ़िए।</p>";
            for (int o = 0; o < 6; ++o)
                q[kHindiAnswerKeys[o]] = kind == 0 ? std::string()
                                                   : "<p>प्रश्न " + num + " का विकल्प " + std::string(1, char('A' + o)) +
                                                         ": अगला पद " + std::to_string(n * (4 + o)) + " है</p>";
            q["question_mark"] = "1.00";
            q["negative_mark"] = "0.25";
            if (kind == 1) {
                // In this branch n is 1, 4, 7 and so on, so n % 6 is 1 or 4 and the key is option
                // 2 or 5: question 1 has "2", question 4 has "5".
                q["key"] = std::to_string(1 + n % 6);
            } else if (kind == 2) {
                // Here n % 3 is 2, so the key comes out as "3,6" for each of these questions.
                q["key"] = std::to_string(1 + n % 3) + "," + std::to_string(4 + n % 3);
            } else {
                // The key is the exact value and the bounds lie one to each side: question 3 has
                // key "12" and accepts 11 to 13. Both are stored as texts because markAnswer takes
                // only string bounds.
                q["key"] = std::to_string(n * 4);
                q["range"] = Json::array({std::to_string(n * 4 - 1), std::to_string(n * 4 + 1)});
            }
            q["explanation"] = "<p>The terms grow by " + num + ".</p>";
            questions.push_back(std::move(q));
        }
        // The middle subject gets the form "data" and the others "list", so a generated test makes
        // examPage produce both shapes of its answer.
        list.push_back(
            {{"name", subjects[s]}, {"form", s == 1 ? "data" : "list"}, {"questions", std::move(questions)}});
    }
    exam["subjects"] = std::move(list);
    return exam;
}

// Looks in the stored tests first, then in the generated ones, building one on its first use. Null
// means that no test or plan has this id. A stored test is pointed to inside the state, so don't
// add to or replace "exams" while the pointer is in use.
const Json *examById(DevServer &server, const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    if (const Json *exam = member(seriesArea(server)["exams"], utf8(id)))
        return exam;
    // Generated tests are kept for the life of the process; a reset does not make them again.
    static std::map<std::string, Json> generated;
    // The cache is asked before the plans, so a plan edited after its test was built has no effect
    // until the process starts again. Map nodes don't move when others are added, so pointers
    // handed out earlier stay valid.
    const auto known = generated.find(utf8(id));
    if (known != generated.end())
        return &known->second;
    for (const Json &plan : seriesArea(server)["generated_exams"])
        if (text(plan, "id") == id)
            return &generated.emplace(utf8(id), generatedExam(plan)).first->second;
    return nullptr;
}

// Gives a shared empty array when the test has no usable list, so callers can loop without a
// check. The reference otherwise points into `exam` and must not outlive it; questionsOf works the
// same way.
const Json &subjectsOf(const Json &exam)
{
    static const Json none = Json::array();
    const Json *s = member(exam, "subjects");
    return s && s->is_array() ? *s : none;
}

const Json &questionsOf(const Json &subject)
{
    static const Json none = Json::array();
    const Json *q = member(subject, "questions");
    return q && q->is_array() ? *q : none;
}

int questionCount(const Json &exam)
{
    int count = 0;
    for (const Json &subject : subjectsOf(exam))
        count += int(questionsOf(subject).size());
    return count;
}

// Sums "question_mark" over the whole test. A mark that is missing or can't be read adds 0, just
// as a right answer to such a question earns 0 in scoreAttempt, so the total and the score agree.
double totalMarks(const Json &exam)
{
    double total = 0;
    for (const Json &subject : subjectsOf(exam))
        for (const Json &q : questionsOf(subject))
            total += number(text(q, "question_mark")).value_or(0);
    return total;
}

// A question as the client reads it: the twenty keys, texts or null; the key stays here.
Json questionRecord(const Json &q)
{
    static const char *const keys[] = {"id",
                                       "direction",
                                       "questiontype",
                                       "question",
                                       "answer1",
                                       "answer2",
                                       "answer3",
                                       "answer4",
                                       "answer5",
                                       "answer6",
                                       "direction_hindi",
                                       "question_hindi",
                                       "answer1_hindi",
                                       "answer2_hindi",
                                       "answer3_hindi",
                                       "answer4_hindi",
                                       "answer5_hindi",
                                       "answer6_hindi",
                                       "question_mark",
                                       "negative_mark"};
    Json out = Json::object();
    // Works from a fixed list, so "key", "range" and "explanation" are never copied to a student
    // who is still taking the test. A listed key that is missing or not a string is sent as null,
    // so each record has the same shape.
    for (const char *key : keys) {
        const Json *v = member(q, key);
        out[key] = v && v->is_string() ? *v : Json(nullptr);
    }
    return out;
}

// ---- Scoring -------------------------------------------------------------------------------

// The submission as sent: {"data": [{"qId": integer, "cAnswer": text}]}; nothing when it is not
// exactly that. A qId given twice keeps its first answer.
std::optional<std::vector<std::pair<qint64, QString>>> parseQuizArray(const QString &raw)
{
    // Parsed with exceptions turned off: broken JSON comes back as a discarded value, and the
    // caller can decline the request normally.
    const Json doc = Json::parse(utf8(raw), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return std::nullopt;
    const Json *data = member(doc, "data");
    if (!data || !data->is_array())
        return std::nullopt;
    std::vector<std::pair<qint64, QString>> answers;
    std::set<qint64> seen;
    // One bad item refuses the whole submission, so no partial set of answers is ever scored. The
    // id must be a JSON integer: 12 is accepted, "12" and 12.0 are not. An empty list is valid and
    // means that nothing was answered.
    for (const Json &item : *data) {
        const Json *id = member(item, "qId");
        const Json *answer = member(item, "cAnswer");
        if (!id || !id->is_number_integer() || !answer || !answer->is_string())
            return std::nullopt;
        const qint64 qId = id->get<qint64>();
        // insert reports whether the id is new, so for qId 7 with "A" and later qId 7 with "B"
        // only "A" is kept. The order of the submission is preserved.
        if (seen.insert(qId).second)
            answers.emplace_back(qId, QString::fromStdString(answer->get<std::string>()));
    }
    return answers;
}

// A question's id as the client numbers it; "4a" has none.
std::optional<qint64> questionNumber(const Json &q)
{
    bool ok = false;
    // The whole text must be a decimal number, apart from spaces around it: " 12 " gives 12. A
    // question without a number can't be matched to an answer, and scoreAttempt leaves it
    // unanswered.
    const qint64 n = text(q, "id").trimmed().toLongLong(&ok, 10);
    return ok ? std::optional(n) : std::nullopt;
}

// Option numbers of a choice answer: letters A to F become 1 to 6; anything else is kept as it is.
QStringList choiceNumbers(const QString &answer)
{
    QStringList numbers;
    // "b, D" gives "2" and "4", and "2" stays "2". Empty parts are dropped, but duplicates and
    // order are kept for markAnswer to deal with. A part outside A to F, such as "G", stays in the
    // list, so it later makes the answer wrong instead of being ignored.
    for (const QString &part : answer.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString letter = part.trimmed().toUpper();
        if (letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('F'))
            numbers.push_back(QString::number(letter[0].unicode() - 'A' + 1));
        else if (!letter.isEmpty())
            numbers.push_back(part.trimmed());
    }
    return numbers;
}

// The option numbers of a stored key as a set, so order and repeats don't matter. A "-" separates
// just like a ",": "1-3" means options 1 and 3, not 1 to 3.
QSet<QString> keySet(const QString &key)
{
    QSet<QString> out;
    for (const QString &part : QString(key).replace(QLatin1Char('-'), QLatin1Char(',')).split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            out.insert(part.trimmed());
    return out;
}

// Unanswered neither earns nor costs marks and is not counted as attempted; Right and Wrong both
// count as attempted.
enum class Verdict { Unanswered, Right, Wrong };

struct Marked {
    Verdict verdict = Verdict::Unanswered;
    // Empty for an unanswered question, and the report then leaves out "useranswer".
    std::optional<QString> useranswer; // the answer as the report shows it
};

// Marks one answer without partial credit. Range questions compare a number with two bounds; all
// other types compare the set of chosen options with the key. Missing or blank answers return the
// default, Unanswered.
Marked markAnswer(const Json &q, const std::optional<QString> &answer)
{
    if (!answer || answer->trimmed().isEmpty())
        return {};
    if (text(q, "questiontype") == QLatin1String("RangeAnswer")) {
        const Json *range = member(q, "range");
        const std::optional<double> value = number(*answer);
        bool right = false;
        // If the answer isn't a number or the bounds aren't exactly two strings, `right` stays
        // false, so a non-blank answer counts as wrong, not as unanswered.
        if (value && range && range->is_array() && range->size() == 2 && (*range)[0].is_string() &&
            (*range)[1].is_string()) {
            const auto low = number(QString::fromStdString((*range)[0].get<std::string>()));
            const auto high = number(QString::fromStdString((*range)[1].get<std::string>()));
            // Both bounds are included: with bounds 11 and 13, the answers "11", "12.5" and "13"
            // are right and "13.1" is wrong.
            right = low && high && *value >= *low && *value <= *high;
        }
        return {right ? Verdict::Right : Verdict::Wrong, *answer};
    }
    // Puts the answer into one form for the report: "D, b, b" becomes 4, 2, 2, then 4, 2 and
    // finally "2,4".
    QStringList numbers = choiceNumbers(*answer);
    numbers.removeDuplicates();
    // Numbers come before other texts and are ordered by value, so 10 would follow 9. Putting the
    // two sorts in separate groups keeps the order consistent, which std::sort requires.
    std::sort(numbers.begin(), numbers.end(), [](const QString &a, const QString &b) {
        bool okA = false, okB = false;
        const int na = a.toInt(&okA), nb = b.toInt(&okB);
        if (okA != okB)
            return okA;
        return okA ? na < nb : a < b;
    });
    const QSet<QString> chosen(numbers.begin(), numbers.end());
    const QSet<QString> key = keySet(text(q, "key"));
    const bool single = text(q, "questiontype") != QLatin1String("MultiAnswer");
    // The chosen set must equal the key: with key "2,4", "B" alone is wrong and "D,B" is right.
    // The check for an empty key matters for an answer such as ",", which isn't blank but yields
    // no options; two empty sets would otherwise compare as equal. A question that isn't
    // "MultiAnswer" also needs exactly one choice.
    const bool right = !key.isEmpty() && chosen == key && (!single || chosen.size() == 1);
    return {right ? Verdict::Right : Verdict::Wrong, numbers.join(QLatin1Char(','))};
}

// `attempted` is the sum of `correct` and `wrong`; `questions` counts the unanswered ones too.
struct SubjectFigures {
    QString name;
    int questions = 0, attempted = 0, correct = 0, wrong = 0;
};

struct Score {
    // `deducted` holds the negative marks as a positive sum and is already taken off `obtained`,
    // so don't subtract it again.
    double obtained = 0, deducted = 0;
    int attempted = 0, correct = 0, wrong = 0;
    std::vector<SubjectFigures> subjects;
    // The pointers lead into the test that was scored, so a Score must not be used after that test
    // has been changed or removed.
    std::vector<std::pair<const Json *, Marked>> questions; // in the test's order
};

// Walks the test rather than the submission, so answers to questions that aren't in the test have
// no effect and each question gets an entry even without an answer. The result can be below zero.
// For example, 3 right at 4 marks and 2 wrong at a negative mark of 1 give 10 obtained and 2
// deducted.
Score scoreAttempt(const Json &exam, const std::vector<std::pair<qint64, QString>> &answers)
{
    std::map<qint64, QString> byId(answers.begin(), answers.end());
    Score score;
    for (const Json &subject : subjectsOf(exam)) {
        SubjectFigures figures{text(subject, "name")};
        for (const Json &q : questionsOf(subject)) {
            ++figures.questions;
            std::optional<QString> answer;
            if (const auto n = questionNumber(q)) {
                const auto it = byId.find(*n);
                if (it != byId.end())
                    answer = it->second;
            }
            const Marked marked = markAnswer(q, answer);
            if (marked.verdict == Verdict::Right) {
                score.obtained += number(text(q, "question_mark")).value_or(0);
                ++score.correct;
                ++figures.correct;
            } else if (marked.verdict == Verdict::Wrong) {
                // The stored negative mark is a positive amount: "0.25" takes a quarter mark off.
                // An unreadable one costs nothing.
                const double minus = number(text(q, "negative_mark")).value_or(0);
                score.obtained -= minus;
                score.deducted += minus;
                ++score.wrong;
                ++figures.wrong;
            }
            if (marked.verdict != Verdict::Unanswered) {
                ++score.attempted;
                ++figures.attempted;
            }
            // Done for unanswered questions as well, since attemptReport builds its explanations
            // from this list.
            score.questions.emplace_back(&q, marked);
        }
        score.subjects.push_back(figures);
    }
    return score;
}

// Scores a stored attempt again from its raw submission. No score is saved, so a changed key or
// mark in the test also changes the results of earlier attempts. Nothing is returned when the test
// is gone or the submission can't be read.
std::optional<Score> scoreStored(DevServer &server, const Json &attempt)
{
    const Json *exam = examById(server, text(attempt, "quiz_id"));
    const auto answers = parseQuizArray(text(attempt, "quizarray"));
    if (!exam || !answers)
        return std::nullopt;
    return scoreAttempt(*exam, *answers);
}

// An id that is missing or not an integer reads as 0, which is below the ids validateExam gives
// out and so doesn't disturb its search for the highest one.
qint64 attemptId(const Json &attempt)
{
    const Json *id = member(attempt, "id");
    return id && id->is_number_integer() ? id->get<qint64>() : 0;
}

struct Standing {
    int rank = 1;
    int candidates = 0;
    double topper = 0;
};

// Rank among the candidates of the test: 1 + the number of other students whose best attempt
// scored higher than this one; the topper is the best attempt of all.
Standing standingOf(DevServer &server, const Json &attempt, double obtained)
{
    const QString quizId = text(attempt, "quiz_id");
    const QString userId = text(attempt, "user_id");
    std::map<QString, double> best;
    // Each call scores all attempts at this test again, so the cost grows with the number of
    // attempts and questions. Attempts that can't be scored are skipped, and a student who has
    // only such attempts isn't a candidate.
    for (const Json &other : seriesArea(server)["attempts"]) {
        if (text(other, "quiz_id") != quizId)
            continue;
        const auto score = scoreStored(server, other);
        if (!score)
            continue;
        const QString user = text(other, "user_id");
        const auto it = best.find(user);
        if (it == best.end() || score->obtained > it->second)
            best[user] = score->obtained;
    }
    Standing s;
    s.candidates = int(best.size());
    // Starts far below any real score so that the loop can settle on a negative best: if the only
    // best is -3, the topper is -3, where a start at 0 would give 0.
    s.topper = best.empty() ? obtained : -1e300;
    for (const auto &[user, value] : best) {
        s.topper = std::max(s.topper, value);
        // The student's own better attempts never worsen the rank, and equal scores share one.
        // With other bests of 40, 35 and 35, a score of 35 ranks second.
        if (user != userId && value > obtained)
            ++s.rank;
    }
    return s;
}

// The report of a stored attempt, in the record the client reads for both "validateexam" and
// "viewreport".
Json attemptReport(DevServer &server, const Json &attempt, const Json &exam, const Score &score, const char *message)
{
    // The standing is taken from the stored attempts, so the attempt must already be in "attempts"
    // for its student to be counted among the candidates.
    const Standing standing = standingOf(server, attempt, score.obtained);
    Json result = Json::object();
    result["id"] = attemptId(attempt);
    // Total and negative marks are rounded to integers, halves away from zero, so 0.75 deducted
    // shows as 1 and 0.25 as 0. The obtained and highest marks are sent as texts that keep their
    // decimals.
    result["totalMarks"] = std::llround(totalMarks(exam));
    result["totalQuestion"] = questionCount(exam);
    result["attempedQuestion"] = score.attempted;
    result["correctAnswer"] = score.correct;
    result["wrongAnswer"] = score.wrong;
    result["negativeMarks"] = std::llround(score.deducted);
    result["obtainMarks"] = utf8(marksText(score.obtained));
    result["userRank"] = std::to_string(standing.rank);
    result["totalUser"] = std::to_string(standing.candidates);
    result["maxMarks"] = utf8(marksText(standing.topper));

    Json analysis = Json::array();
    for (const SubjectFigures &f : score.subjects)
        analysis.push_back({{"subject", utf8(f.name)},
                            {"totalQuestion", std::to_string(f.questions)},
                            {"attemped", f.attempted},
                            {"correct", f.correct},
                            {"wrong", f.wrong}});

    Json explanations = Json::array();
    for (const auto &[q, marked] : score.questions) {
        const bool range = text(*q, "questiontype") == QLatin1String("RangeAnswer");
        Json e = Json::object();
        e["id"] = utf8(text(*q, "id"));
        e["questiontype"] = utf8(text(*q, "questiontype"));
        // Unlike questionRecord, the report does reveal the key and the explanation, because the
        // answers have been handed in by now.
        e["correctanswer"] = utf8(text(*q, "key"));
        for (const char *key : {"direction", "question"})
            if (const Json *v = member(*q, key); v && v->is_string())
                e[key] = *v;
        const Json *bounds = member(*q, "range");
        for (int i = 0; i < 5; ++i) {
            if (range) {
                // A range question has no options to show, so its bounds take the first option
                // keys: "answer1" is the lower and "answer2" the upper bound. The remaining option
                // keys are left out.
                if (bounds && bounds->is_array() && i < int(bounds->size()) && (*bounds)[i].is_string())
                    e[kAnswerKeys[i]] = (*bounds)[i];
            } else if (const Json *v = member(*q, kAnswerKeys[i]); v && v->is_string()) {
                e[kAnswerKeys[i]] = *v;
            }
        }
        for (const char *key : {"direction_hindi", "question_hindi"})
            if (const Json *v = member(*q, key); v && v->is_string())
                e[key] = *v;
        // Hindi options are skipped for range questions, whose option keys carry bounds instead of
        // texts.
        for (int i = 0; i < 5 && !range; ++i)
            if (const Json *v = member(*q, kHindiAnswerKeys[i]); v && v->is_string())
                e[kHindiAnswerKeys[i]] = *v;
        if (const Json *v = member(*q, "explanation"); v && v->is_string())
            e["explanation"] = *v;
        if (marked.useranswer)
            e["useranswer"] = utf8(*marked.useranswer);
        explanations.push_back(std::move(e));
    }

    Json out = Json::object();
    out["result"] = Json::array({std::move(result)});
    out["record_id"] = "R" + std::to_string(attemptId(attempt));
    out["analysis"] = std::move(analysis);
    out["examExplanation"] = std::move(explanations);
    out["Exampdf"] = utf8(text(exam, "Exampdf"));
    out["youtube_url"] = utf8(text(exam, "youtube_url"));
    out["Offerexam"] = utf8(text(exam, "Offerexam"));
    out["exam_message"] = utf8(text(exam, "exam_message"));
    out["Examname"] = utf8(text(exam, "title"));
    out["Success"] = true;
    out["Message"] = message;
    return out;
}

// The student's attempts at one test in stored order, which is the order of submission because
// validateExam appends. The pointers lead into "attempts" and become invalid when an attempt is
// added.
std::vector<const Json *> attemptsOf(DevServer &server, const QString &userId, const QString &quizId)
{
    std::vector<const Json *> out;
    for (const Json &a : seriesArea(server)["attempts"])
        if (text(a, "user_id") == userId && text(a, "quiz_id") == quizId)
            out.push_back(&a);
    return out;
}

// ---- Endpoints of a test -----------------------------------------------------------------

DevServer::Reply testsOfTopic(DevServer &server, const Req &req)
{
    const QString examType = req.value(QStringLiteral("exam_type"));
    const QString userId = req.value(QStringLiteral("user_id"));
    if (examType != QLatin1String("regular") && examType != QLatin1String("live"))
        return declined(server, "Unknown test type.");
    const Json *topic = member(seriesArea(server)["tests"], utf8(req.value(QStringLiteral("topic_id"))));
    if (!topic)
        return declined(server, "No tests found for this topic.");
    Json data = Json::array();
    const Json *ids = member(*topic, utf8(examType));
    // A topic without a list for this type gives an empty result, not an error. The conditional
    // makes a copy of the list, which lives as long as the loop does.
    for (const Json &id : ids && ids->is_array() ? *ids : Json::array()) {
        const Json *exam = id.is_string() ? examById(server, QString::fromStdString(id.get<std::string>())) : nullptr;
        // Ids that lead to no test are passed over, so one stale entry doesn't cost the student
        // the rest of the topic.
        if (!exam)
            continue;
        const auto attempts = attemptsOf(server, userId, text(*exam, "id"));
        Json results = Json::array();
        int number = 0;
        for (const Json *a : attempts) {
            // Counted before the check on the score, so an attempt that can't be scored still uses
            // up its number: if the second of three is unreadable, the results are numbered 1 and
            // 3.
            ++number;
            const auto score = scoreStored(server, *a);
            if (!score)
                continue;
            const Standing standing = standingOf(server, *a, score->obtained);
            results.push_back({{"id", std::to_string(attemptId(*a))},
                               {"total_marks", utf8(marksText(totalMarks(*exam)))},
                               {"mark_obtain", utf8(marksText(score->obtained))},
                               {"dateoftest", utf8(text(*a, "date"))},
                               {"userRank", std::to_string(standing.rank)},
                               {"question_attempt_no", std::to_string(number)}});
        }
        Json t = Json::object();
        t["id"] = utf8(text(*exam, "id"));
        t["exam_type"] = utf8(text(*exam, "exam_type"));
        t["no_of_attempt"] = utf8(text(*exam, "no_of_attempt"));
        t["user_attempt"] = std::to_string(attempts.size());
        t["title"] = utf8(text(*exam, "title"));
        t["image"] = utf8(text(*exam, "image"));
        t["totalsubject"] = std::to_string(subjectsOf(*exam).size());
        t["totalquestion"] = std::to_string(questionCount(*exam));
        // Depends on whether this student has an attempt; the "is_complete" stored with the test
        // isn't used.
        t["is_complete"] = attempts.empty() ? "0" : "1";
        for (const char *key : {"startdate", "starttime", "enddate", "endtime"})
            t[key] = utf8(text(*exam, key));
        t["result"] = std::move(results);
        data.push_back(std::move(t));
    }
    return server.jsonReply({{"data", std::move(data)}, {"Success", true}, {"Message", "Tests found"}});
}

// The question count and total marks are computed from the questions by the same functions the
// report uses, so both show the same figures for a test.
DevServer::Reply startExam(DevServer &server, const Req &req)
{
    const Json *exam = examById(server, req.value(QStringLiteral("quiz_id")));
    if (!exam)
        return declined(server, "This test is not available.");
    Json data = {{"name", utf8(text(*exam, "title"))},
                 {"deauration", utf8(text(*exam, "deauration"))},
                 {"totalquestion", std::to_string(questionCount(*exam))},
                 {"totalmarks", utf8(marksText(totalMarks(*exam)))}};
    return server.jsonReply({{"data", std::move(data)}, {"Success", true}, {"Message", "Exam details"}});
}

DevServer::Reply examPage(DevServer &server, const Req &req)
{
    const Json *exam = examById(server, req.value(QStringLiteral("examid")));
    if (!exam)
        return declined(server, "No questions found for this test.");
    Json out = Json::object();
    out["Success"] = true;
    out["Message"] = "Questions found";
    Json names = Json::array();
    for (const Json &subject : subjectsOf(*exam))
        names.push_back(utf8(text(subject, "name")));
    // The order of the names matters: the client gets each subject's questions under a top-level
    // key with that name, and this list tells which keys those are. Subject names must therefore
    // differ from each other and from "Success", "Message" and "subjects", or one entry overwrites
    // another.
    out["subjects"] = std::move(names);
    for (const Json &subject : subjectsOf(*exam)) {
        Json questions = Json::array();
        for (const Json &q : questionsOf(subject))
            questions.push_back(questionRecord(q));
        // The form decides the shape: "data" wraps the questions in an object with a "data" key,
        // anything else sends the plain array.
        if (text(subject, "form") == QLatin1String("data"))
            out[utf8(text(subject, "name"))] = {{"data", std::move(questions)}};
        else
            out[utf8(text(subject, "name"))] = std::move(questions);
    }
    return server.jsonReply(out);
}

// Checks the test, the student and the answers before storing, so a declined submission leaves no
// attempt behind. The new attempt is stored first and reported afterwards, because the rank and
// the number of candidates are read from the stored attempts.
DevServer::Reply validateExam(DevServer &server, const Req &req)
{
    const QString quizId = req.value(QStringLiteral("quizid"));
    const QString userId = req.value(QStringLiteral("userid"));
    const QString raw = req.value(QStringLiteral("quizarray"));
    const Json *exam = examById(server, quizId);
    if (!exam)
        return declined(server, "This test is not available.");
    if (!userExists(server, userId))
        return declined(server, "Please sign in to submit the test.");
    const auto answers = parseQuizArray(raw);
    if (!answers)
        return declined(server, "The answers could not be read.");
    Json &attempts = seriesArea(server)["attempts"];
    // Ids start at 5001, and a new one is always one above the highest in use, whatever the order
    // of the stored attempts: with 5001 and 5007 present, the next is 5008.
    qint64 id = 5000;
    for (const Json &a : attempts)
        id = std::max(id, attemptId(a));
    ++id;
    // Keeps the raw text instead of the parsed answers, since scoreStored parses it again whenever
    // a result is needed. The C locale gives English month names on any machine, as in "05 Mar
    // 2024".
    attempts.push_back({{"id", id},
                        {"user_id", utf8(userId)},
                        {"quiz_id", utf8(quizId)},
                        {"date", utf8(QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy")))},
                        {"quizarray", utf8(raw)}});
    // Taken after the append, which may move the array's elements. `exam` is not affected, because
    // it doesn't lie inside "attempts".
    const Json &stored = attempts.back();
    return server.jsonReply(
        attemptReport(server, stored, *exam, scoreAttempt(*exam, *answers), "Exam submitted successfully"));
}

DevServer::Reply reportQuestion(DevServer &server, const Req &req)
{
    const QString code = req.value(QStringLiteral("report_type"));
    if (!kReportCodes.contains(code))
        return declined(server, "Please choose a reason for the report.");
    if (!examById(server, req.value(QStringLiteral("quiz_id"))))
        return declined(server, "This test is not available.");
    // Only the reason and the test have been checked; the user and question ids are stored as they
    // came.
    seriesArea(server)["reports"].push_back({{"quiz_id", utf8(req.value(QStringLiteral("quiz_id")))},
                                             {"user_id", utf8(req.value(QStringLiteral("user_id")))},
                                             {"question_id", utf8(req.value(QStringLiteral("question_id")))},
                                             {"report_type", utf8(code)}});
    return server.jsonReply({{"Success", true}, {"Message", "Thank you! The question has been reported."}});
}

DevServer::Reply viewReport(DevServer &server, const Req &req)
{
    const QString quizId = req.value(QStringLiteral("quizid"));
    const QString userId = req.value(QStringLiteral("userid"));
    const QString resultId = req.value(QStringLiteral("result_id"));
    for (const Json &a : seriesArea(server)["attempts"]) {
        // All three values must fit the same attempt. The ids are compared as texts, so "5001"
        // finds attempt 5001 but "05001" does not.
        if (std::to_string(attemptId(a)) != utf8(resultId) || text(a, "user_id") != userId ||
            text(a, "quiz_id") != quizId)
            continue;
        const Json *exam = examById(server, quizId);
        const auto score = scoreStored(server, a);
        // The matching attempt was found but can't be scored, so the search ends and the request
        // gets the same answer as an unknown attempt.
        if (!exam || !score)
            break;
        return server.jsonReply(attemptReport(server, a, *exam, *score, "Report found"));
    }
    return declined(server, "No report found for this attempt.");
}

DevServer::Reply submitFeedback(DevServer &server, const Req &req)
{
    // Each call adds an entry, even when the same student sends feedback on the same test again.
    seriesArea(server)["feedback"].push_back({{"userid", utf8(req.value(QStringLiteral("userid")))},
                                              {"quizid", utf8(req.value(QStringLiteral("quizid")))},
                                              {"feedback", utf8(req.value(QStringLiteral("feedback")))}});
    return server.jsonReply({{"Success", true}, {"Message", "Feedback submitted successfully"}});
}

} // namespace

// Connects the endpoint names to their handlers, each answering POST requests. Call it once the
// state holds the seed, because the generated tests are built from the plans found at that moment.
// Plans that appear later are built on first use by examById.
void registerTestSeriesEndpoints(DevServer &server)
{
    using Handler = DevServer::Reply (*)(DevServer &, const Req &);
    const std::pair<const char *, Handler> endpoints[] = {
        {"getcategoriesseries", categorySeries},
        {"subscribe", subscribe},
        {"study_type_details", studyTypeDetails},
        {"getexamgroupsbyseries", examGroups},
        {"getexamunitsbygroup", examUnits},
        {"gettopicbyseries", examTopics},
        {"gettestbytopic", testsOfTopic},
        {"startexam", startExam},
        {"exampage", examPage},
        {"validateexam", validateExam},
        {"reportquestion", reportQuestion},
        {"viewreport", viewReport},
        {"submitfeedback", submitFeedback},
    };
    // The generated tests are made now, so that no request pays for them.
    prepareSeries(server);
    // The returned pointer isn't needed; the call is made to fill the cache in examById. A plan
    // whose id also exists in "exams" is not built, since the stored test is found first.
    for (const Json &plan : seriesArea(server)["generated_exams"])
        examById(server, text(plan, "id"));

    // Each lambda copies its handler pointer, so the local table may go away when this function
    // returns. The server is held by reference and must outlive the endpoints.
    for (const auto &[name, handler] : endpoints)
        server.addEndpoint(QString::fromLatin1(name), DevServer::Post, [&server, handler](const Req &req) {
            // Repeated for each request because the state can change between requests, for example
            // through a reset, and the handlers rely on the containers being there.
            prepareSeries(server);
            return handler(server, req);
        });
}

} // namespace devserver

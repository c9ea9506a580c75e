// The test-series records read from and written to the service's JSON: types, key orders, null
// elements, the question options, the compact submission text and the attempt report.
#include "features/online_test_series/data/models/content_tree.models.h"
#include "features/online_test_series/data/models/exam_instruction.models.h"
#include "features/online_test_series/data/models/exam_page.response.h"
#include "features/online_test_series/data/models/report_question.body.h"
#include "features/online_test_series/data/models/result_analysis.bodies.h"
#include "features/online_test_series/data/models/series_content.models.h"
#include "features/online_test_series/data/models/start_test.models.h"
#include "features/online_test_series/data/models/subscribe.body.h"
#include "features/online_test_series/data/models/subscribe.response.h"
#include "features/online_test_series/data/models/validate_exam.body.h"
#include "features/online_test_series/data/models/validate_exam.response.h"
#include "series_test_support.h"
#include "support/log_capture.h"

#include <QTest>

using namespace zen;
namespace ts = zen::series;

// QList<AnswerData> is a data column of quizArrayText_data, and this declaration makes it known to
// QVariant and QFETCH. The macro specialises a Qt template, so it has to stand outside any
// namespace and take the fully qualified name.
Q_DECLARE_METATYPE(QList<zen::series::AnswerData>)

namespace {

// Malformed text throws here instead of giving an empty value, so a typo in a test's JSON stops
// that test.
Json parse(const char *text)
{
    return Json::parse(text);
}

// Keys come back in iteration order. The expected lists below are not alphabetical, so these
// checks rely on Json keeping the order in which the writer inserted the keys.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Runs a read and tells whether it aborted with a type error.
template <typename F>
bool readFails(F read)
{
    // Any exception other than JsonTypeError passes through and fails the running test, so a
    // broken JSON literal cannot be mistaken for the refusal a test expects.
    try {
        read();
        return false;
    } catch (const JsonTypeError &) {
        return true;
    }
}

} // namespace

// Checks the records at their JSON border, without a server. Slots with a _data partner run once
// per row of that partner, the others hold their cases inline. Three methods recur: comparing the
// dumped text or key list to fix the written order, calling readFails to show that a wrong JSON
// type is refused, and writing a record and reading it back to show that nothing compared by its
// equality is lost.
class TestSeriesRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row dumps one request body next to the exact text expected for it. The comparison
    // covers key names, key order and values at once, so renaming or moving a field in a writer
    // shows up here.
    void bodiesWriteTheirFieldsInOrder_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");
        // dump() without an indent gives compact text on one line, which is why the expected
        // strings have no spaces between keys and values.
        const auto dump = [](const Json &j) { return QByteArray::fromStdString(j.dump()); };
        QTest::newRow("catalogue") << dump(ts::SeriesContentBody{"1", "indivisual", "1001"}.toJson())
                                   << QByteArray(R"({"catid":"1","type":"indivisual","user_id":"1001"})");
        // The bodies are filled by position and their members are all given as text, so two
        // swapped members would still compile. Distinct values such as 101 and 1001 make a swap
        // visible in the written text.
        QTest::newRow("subscribe")
            << dump(ts::SubscribeBody{"101", "1001", "series", "Pack"}.toJson())
            << QByteArray(R"({"product_id":"101","user_id":"1001","product_type":"series","product_name":"Pack"})");
        QTest::newRow("groups") << dump(ts::ContentTopicRequestModel{"101"}.toJson())
                                << QByteArray(R"({"series_id":"101"})");
        QTest::newRow("units") << dump(ts::ContentSubTopicRequestModel{"101", "11"}.toJson())
                               << QByteArray(R"({"series_id":"101","group_id":"11"})");
        QTest::newRow("topics") << dump(ts::ContentTestRequestModel{"101", "11", "111"}.toJson())
                                << QByteArray(R"({"series_id":"101","group_id":"11","unit_id":"111"})");
        // The positional order is not the order of the content tree: the topic 1111 comes before
        // the group 11 and the unit 111, and the series 101 follows them.
        QTest::newRow("tests")
            << dump(ts::StartTestRequestModel{"regular", "1111", "11", "111", "101", "1001"}.toJson())
            << QByteArray(
                   R"({"exam_type":"regular","topic_id":"1111","group_id":"11","unit_id":"111","series_id":"101","user_id":"1001"})");
        // The caller names three fields, yet the text begins with "type":"series". That value is
        // supplied by the record itself, ahead of the fields that were set.
        QTest::newRow("instructions")
            << dump(ts::ExamInstructionRequestModel{.quizId = "9001", .userId = "0", .seriesId = "101"}.toJson())
            << QByteArray(R"({"type":"series","quiz_id":"9001","user_id":"0","series_id":"101"})");
        // The question id "0" and the empty report type are written as they are; an empty text
        // does not make its key disappear.
        QTest::newRow("report") << dump(ts::ReportQuestionBody{"9001", "1001", "0", ""}.toJson())
                                << QByteArray(
                                       R"({"quiz_id":"9001","user_id":"1001","question_id":"0","report_type":""})");
        QTest::newRow("viewreport") << dump(ts::ResultAnalysisBody{"9001", "1001", "5001"}.toJson())
                                    << QByteArray(R"({"quizid":"9001","userid":"1001","result_id":"5001"})");
        QTest::newRow("feedback kept as typed")
            << dump(ts::QuizFeedbackBody{"1001", "9001", "  Good test  "}.toJson())
            << QByteArray(R"({"userid":"1001","quizid":"9001","feedback":"  Good test  "})");
    }
    void bodiesWriteTheirFieldsInOrder()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        QCOMPARE(written, expected);
    }

    // Covers one catalogue entry and the list around it. Types are strict per field: is_subscribed
    // is a number, while price and the coupon's percent are texts even though they hold figures.
    void seriesRecord()
    {
        // The keys stand in a different order from the one the writer uses, so the key list
        // checked below cannot simply be an echo of the input.
        const Json json = parse(R"({"discount_coupon":{"name":"SSC12","percent":"12.75"},"price":"0","dis_price":"5",
            "id":"101","is_subscribed":1,"video_duration":[{"duration":"3","duration_type":"Months"}],"title":"Pack"})");
        const auto s = ts::SeriesContentData::fromJson(json);
        QCOMPARE(s.isSubscribed, std::optional<qint64>(1));
        QCOMPARE(s.discountCoupon->percent, std::optional<QString>("12.75"));
        QCOMPARE(s.videoDuration->size(), 1);
        // The duration object has no price key, and a missing key reads as an empty optional
        // rather than as an empty text or an error.
        QCOMPARE(s.videoDuration->first().price, std::nullopt);
        const Json out = s.toJson();
        // The input sets few of these keys. The writer still names the unset ones, such as cat_id
        // and branch, in its own fixed order.
        QCOMPARE(keysOf(out), QStringList({"id", "title", "cat_id", "enddate", "description", "expiry_date", "image",
                                           "is_subscribed", "totaltest", "is_discount", "actual_price", "dis_price",
                                           "price", "examtype", "type", "branch", "share_url", "video_duration"}));
        // Without durations the key is left out; the coupon is never written.
        QVERIFY(!ts::SeriesContentData{}.toJson().contains("video_duration"));
        QVERIFY(!out.contains("discount_coupon"));
        // No conversion happens in either direction: the text "1" is refused for a number, and the
        // numbers 0 and 12.75 are refused for texts. The last case shows that an error inside the
        // nested coupon aborts the whole read.
        QVERIFY(readFails([] { ts::SeriesContentData::fromJson(parse(R"({"is_subscribed":"1"})")); }));
        QVERIFY(readFails([] { ts::SeriesContentData::fromJson(parse(R"({"price":0})")); }));
        QVERIFY(readFails([] { ts::SeriesContentData::fromJson(parse(R"({"discount_coupon":{"percent":12.75}})")); }));

        // Without a list the data key is left out on writing, while Message is written although
        // the answer did not carry it.
        const auto list = ts::SeriesContentResponse::fromJson(parse(R"({"Success":true})"));
        QCOMPARE(list.data, std::nullopt);
        QCOMPARE(keysOf(list.toJson()), QStringList({"Success", "Message"}));
    }

    // Rows for the groups level of the content tree. In rows with -1 the two text columns stay
    // blank, because the test returns before it looks at them.
    void contentTree_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("rows");        // -1: the list is absent
        QTest::addColumn<QString>("firstId"); // "-" when the first row has no id
        QTest::addColumn<QString>("firstCount");
        QTest::newRow("no list") << QByteArray(R"({"Success":true})") << -1 << ""
                                 << "";
        // A null list is treated like a missing one: the optional stays empty instead of becoming
        // a list of length zero.
        QTest::newRow("null list") << QByteArray(R"({"exam_groups":null,"Success":true})") << -1 << ""
                                   << "";
        QTest::newRow("count 12") << QByteArray(R"({"exam_groups":[{"id":"11","groupname":"A","count":12}]})") << 1
                                  << "11"
                                  << "12";
        // A missing count is shown as "1", not as "0" or as a blank. The fallback comes from
        // countText, as the record itself keeps the count optional.
        QTest::newRow("no count") << QByteArray(R"({"exam_groups":[{"id":"11"}]})") << 1 << "11"
                                  << "1";
        // A null element is neither skipped nor refused. It becomes a record with no fields set,
        // so the list keeps its length of 2 and the following elements keep their positions.
        QTest::newRow("null element") << QByteArray(R"({"exam_groups":[null,{"id":"12"}]})") << 2 << "-"
                                      << "1";
    }
    void contentTree()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, rows);
        QFETCH(QString, firstId);
        QFETCH(QString, firstCount);
        const Json json = Json::parse(answer.toStdString());
        const auto groups = ts::ContentTopicResponseModel::fromJson(json);
        QCOMPARE(groups.examGroups.has_value(), rows >= 0);
        // The writer always names the list.
        QVERIFY(groups.toJson().contains("exam_groups"));
        // The optional list is empty in these rows, and the checks below dereference it.
        if (rows < 0)
            return;
        QCOMPARE(groups.examGroups->size(), rows);
        const auto &first = groups.examGroups->first();
        // The "-" stands in for a missing id, so that a missing id and an empty id text would give
        // different results.
        QCOMPARE(first.id.value_or("-"), firstId);
        QCOMPARE(ts::countText(first.count), firstCount);
        // The round trip also holds for the null element: whatever form the empty record is
        // written in reads back as an equal empty record.
        QCOMPARE(ts::ContentTopicResponseModel::fromJson(groups.toJson()), groups);
    }

    // Marks the limits of the leniency shown in contentTree: null is accepted as a list element,
    // but the number 7 is not, and a count given as the text "12" aborts the read.
    void contentTreeTypes()
    {
        QVERIFY(
            readFails([] { ts::ContentTopicResponseModel::fromJson(parse(R"({"exam_groups":[{"count":"12"}]})")); }));
        QVERIFY(readFails([] { ts::ContentTopicResponseModel::fromJson(parse(R"({"exam_groups":[7]})")); }));
        QVERIFY(readFails([] { ts::ContentTestResponseModel::fromJson(parse(R"({"Success":"true"})")); }));
        const auto units = ts::ContentSubTopicResponseModel::fromJson(
            parse(R"({"exam_groups":[{"id":"111","unitname":"U","count":2}]})"));
        QCOMPARE(units.examGroups->first().unitname, std::optional<QString>("U"));
        // Success and Message were absent from the input and are written as null, after the list.
        // The count stays a number; it becomes text only through countText.
        QCOMPARE(
            QByteArray::fromStdString(units.toJson().dump()),
            QByteArray(R"({"exam_groups":[{"id":"111","unitname":"U","count":2}],"Success":null,"Message":null})"));
        // The topics level follows the same rule for null elements as the groups level.
        const auto topics = ts::ContentTestResponseModel::fromJson(parse(R"({"exam_topics":[null]})"));
        QCOMPARE(topics.examTopics->first(), ts::ExamTopics{});
    }

    // Covers the tests of a topic, with their earlier results, and the figures shown for one exam.
    void startTestAndInstructions()
    {
        // The three elements are the three cases for hasResults: a null element with no result
        // list, a result without an id, and a result with the id 5002. Only the third counts as
        // having results.
        const auto tests = ts::StartTestResponseModel::fromJson(parse(R"({"data":[null,
            {"id":"9001","no_of_attempt":"3","result":[{"total_marks":"16"}]},
            {"id":"9002","result":[{"id":"5002","question_attempt_no":"1"}]}],"Success":true})"));
        QCOMPARE(tests.data->size(), 3);
        QCOMPARE(tests.data->at(0), ts::StartData{});
        QVERIFY(!tests.data->at(0).hasResults());
        QVERIFY(!tests.data->at(1).hasResults()); // the first result has no id
        QVERIFY(tests.data->at(2).hasResults());
        QCOMPARE(ts::StartTestResponseModel::fromJson(tests.toJson()), tests);
        // Even a record read from null writes its result key, and writes it last. This differs
        // from video_duration in the series record, which is left out when unset.
        QCOMPARE(keysOf(tests.data->at(0).toJson()).last(), QString("result"));
        // The number of attempts is a text in this record, so the plain number 3 is refused.
        QVERIFY(readFails([] { ts::StartTestResponseModel::fromJson(parse(R"({"data":[{"no_of_attempt":3}]})")); }));

        // The key is spelled "deauration" in the JSON as well as in the member. Changing the
        // spelling on the reading side would leave the duration empty without an error, since a
        // missing key is allowed.
        const auto figures = ts::ExamInstructionResponseModel::fromJson(
            parse(R"({"data":{"name":"T","deauration":"90","totalquestion":"8","totalmarks":"16"},"Success":true})"));
        QCOMPARE(figures.data->deauration, std::optional<QString>("90"));
        QCOMPARE(ts::ExamInstructionResponseModel::fromJson(figures.toJson()), figures);
        QVERIFY(readFails([] { ts::ExamInstructionResponseModel::fromJson(parse(R"({"data":{"deauration":90}})")); }));
        QCOMPARE(ts::ExamInstructionResponseModel::fromJson(parse(R"({"Success":true})")).data, std::nullopt);
    }

    // Question records are more lenient than the others here: numbers and booleans are accepted
    // for text fields and turned into text, so 17 becomes "17", 0.25 becomes "0.25" and true
    // becomes "true". A null stays unset.
    void questionTyping()
    {
        const auto q = ts::QuestionData::fromJson(
            parse(R"({"id":17,"question_mark":4,"negative_mark":null,"answer1":0.25,"answer2":true,"answer3":"C"})"));
        QCOMPARE(q.id, std::optional<QString>("17"));
        QCOMPARE(q.questionMark, std::optional<QString>("4"));
        QCOMPARE(q.negativeMark, std::nullopt);
        // The answers array counts from zero while the JSON keys count from one: answers[0] holds
        // answer1.
        QCOMPARE(q.answers[0], std::optional<QString>("0.25"));
        QCOMPARE(q.answers[1], std::optional<QString>("true"));
        QCOMPARE(q.answers[2], std::optional<QString>("C"));
        const Json out = q.toJson();
        // All 20 keys are written whether or not they were set. The three positions checked below
        // pin both ends and the start of the Hindi fields, which is index 10, the eleventh key.
        QCOMPARE(out.size(), size_t(20));
        QCOMPARE(keysOf(out).first(), QString("id"));
        QCOMPARE(keysOf(out).at(10), QString("direction_hindi"));
        QCOMPARE(keysOf(out).last(), QString("negative_mark"));
        QVERIFY(out["negative_mark"].is_null());
        // The writer puts out the converted texts, for example "17" instead of 17. Reading them
        // again changes nothing, so the records are equal.
        QCOMPARE(ts::QuestionData::fromJson(out), q);
    }

    // Rows for which answers are offered as options. The expected numbers are zero-based indexes
    // into the answers array, so answer1 is 0 and answer6 is 5.
    void options_data()
    {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<QList<int>>("options");
        QTest::newRow("A to D") << QByteArray(R"({"answer1":"a","answer2":"b","answer3":"c","answer4":"d"})")
                                << QList<int>{0, 1, 2, 3};
        // Texts are judged after trimming: two spaces count as blank, and " NULL " with spaces
        // around it is dropped like "NULL". Of the five answers only index 0 remains.
        QTest::newRow("blank and NULL left out")
            << QByteArray(R"({"answer1":"a","answer2":"  ","answer3":"NULL","answer4":" NULL ","answer5":""})")
            << QList<int>{0};
        QTest::newRow("E and F")
            << QByteArray(R"({"answer1":"a","answer2":"b","answer3":"c","answer4":"d","answer5":"e","answer6":"f"})")
            << QList<int>{0, 1, 2, 3, 4, 5};
        // The check for NULL is case-sensitive, so the text "null" is a real option. The JSON null
        // of answer2 is an unset field and gives no option.
        QTest::newRow("null is lower case text") << QByteArray(R"({"answer1":"null","answer2":null})") << QList<int>{0};
        // A Hindi text alone does not create an option; the indexes follow the plain answer
        // fields.
        QTest::newRow("only Hindi") << QByteArray(R"({"answer1_hindi":"क"})") << QList<int>{};
    }
    void options()
    {
        QFETCH(QByteArray, question);
        QFETCH(QList<int>, options);
        const auto q = ts::QuestionData::fromJson(Json::parse(question.toStdString()));
        QCOMPARE(q.optionIndexes(), options);
    }

    // Rows for an exam page, where the subjects list names further keys of the same object and
    // each of those keys holds that subject's questions. In rows marked as type errors the name
    // and count columns are not looked at.
    void examPage_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("typeError");
        const QByteArray q = R"({"id":"1"})";
        // A subject's questions may be a bare list or an object with the list under "data".
        // Physics uses the first form with two questions, Chemistry the second with three, giving
        // the counts 2 and 3.
        QTest::newRow("both forms") << (R"({"Success":true,"subjects":["Physics","Chemistry"],"Physics":[)" + q + "," +
                                        q + R"(],"Chemistry":{"data":[)" + q + "," + q + "," + q + "]}}")
                                    << QStringList{"Physics", "Chemistry"} << QList<int>{2, 3} << false;
        // A subject that is named but has no block stays on the page with zero questions.
        QTest::newRow("a name without key") << QByteArray(R"({"Success":true,"subjects":["Biology"]})")
                                            << QStringList{"Biology"} << QList<int>{0} << false;
        // A block of the wrong shape counts as empty rather than as an error: a text under "data",
        // a bare text and a number each give 0, and the subjects keep their places.
        QTest::newRow("a block without a list")
            << QByteArray(R"({"Success":true,"subjects":["A","B","C"],"A":{"data":"x"},"B":"text","C":7})")
            << QStringList{"A", "B", "C"} << QList<int>{0, 0, 0} << false;
        // The second "A" adds neither a name nor further questions, so the names are A, B and the
        // counts 1, 0.
        QTest::newRow("repeated name keeps its first place")
            << (R"({"Success":true,"subjects":["A","B","A"],"A":[)" + q + R"(],"B":[]})") << QStringList{"A", "B"}
            << QList<int>{1, 0} << false;
        // Without a Success of true the page is empty, even though a subject and its list are
        // present. A missing Success, in the next row, has the same effect.
        QTest::newRow("Success false") << QByteArray(R"({"Success":false,"subjects":["A"],"A":[]})") << QStringList{}
                                       << QList<int>{} << false;
        QTest::newRow("Success absent") << QByteArray(R"({"subjects":["A"]})") << QStringList{} << QList<int>{}
                                        << false;
        QTest::newRow("no subjects") << QByteArray(R"({"Success":true,"subjects":null})") << QStringList{}
                                     << QList<int>{} << false;
        QTest::newRow("empty subjects") << QByteArray(R"({"Success":true,"subjects":[]})") << QStringList{}
                                        << QList<int>{} << false;
        // The type of Success is checked strictly: the text "true" is an error, not a true value
        // and not an empty page.
        QTest::newRow("Success as text") << QByteArray(R"({"Success":"true","subjects":["A"]})") << QStringList{}
                                         << QList<int>{} << true;
        QTest::newRow("subjects not a list")
            << QByteArray(R"({"Success":true,"subjects":"A"})") << QStringList{} << QList<int>{} << true;
        QTest::newRow("a name that is no text")
            << QByteArray(R"({"Success":true,"subjects":[1]})") << QStringList{} << QList<int>{} << true;
        // Leniency ends at the block. Once a list is found its elements must be readable as
        // questions, so a text inside it aborts the whole read.
        QTest::newRow("a question that is no object")
            << QByteArray(R"({"Success":true,"subjects":["A"],"A":["q"]})") << QStringList{} << QList<int>{} << true;
    }
    void examPage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, subjects);
        QFETCH(QList<int>, counts);
        QFETCH(bool, typeError);
        const Json json = Json::parse(answer.toStdString());
        if (typeError) {
            QVERIFY(readFails([&] { ts::ExamSubjects::fromAnswer(json); }));
            return;
        }
        const auto map = ts::ExamSubjects::fromAnswer(json);
        // Names and counts run in parallel, so the same index in both lists means the same
        // subject.
        QCOMPARE(map.names(), subjects);
        QCOMPARE(map.counts(), counts);
    }

    // Rows for the compact submission text. The expected bytes matter, not just the meaning, as
    // the test compares them with the JSON library's own output.
    void quizArrayText_data()
    {
        QTest::addColumn<QList<ts::AnswerData>>("answers");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("none") << QList<ts::AnswerData>{} << QByteArray(R"({"data":[]})");
        QTest::newRow("one single answer")
            << QList<ts::AnswerData>{{101, "B"}} << QByteArray(R"({"data":[{"qId":101,"cAnswer":"B"}]})");
        // Nothing is filtered at this stage: a negative id, the id 0 and an empty answer are all
        // written. Several choices travel as one text, "C,A", in the given order.
        QTest::newRow("multi and range")
            << QList<ts::AnswerData>{{1, "C,A"}, {-2, "12.5"}, {0, ""}}
            << QByteArray(R"({"data":[{"qId":1,"cAnswer":"C,A"},{"qId":-2,"cAnswer":"12.5"},{"qId":0,"cAnswer":""}]})");
        QTest::newRow("escapes") << QList<ts::AnswerData>{{7, QString::fromUtf8("a\"b\\c\n\t\x01 + & १२.५")}}
                                 << QByteArray(R"({"data":[{"qId":7,"cAnswer":"a\"b\\c\n\t\u0001 + & )") +
                                        QByteArray("\xe0\xa5\xa7\xe0\xa5\xa8.\xe0\xa5\xab\"}]}");
    }
    void quizArrayText()
    {
        QFETCH(QList<ts::AnswerData>, answers);
        QFETCH(QByteArray, text);
        const ts::QuizData quiz{answers};
        QCOMPARE(quiz.toText(), text);
        // The direct writer and the JSON library agree byte for byte.
        QCOMPARE(quiz.toText(), QByteArray::fromStdString(quiz.toJson().dump()));
        // In the request body quizarray is a text that itself contains JSON, not a nested object.
        // Reading it as a string below would throw if the writer embedded the object directly.
        const Json body = ts::ValidateExamBody{quiz, "9001", "1001"}.toJson();
        QCOMPARE(keysOf(body), QStringList({"quizarray", "quizid", "userid"}));
        QCOMPARE(QByteArray::fromStdString(body["quizarray"].get<std::string>()), text);
    }

    // Rows for turning a question's id and its chosen answers into one submission entry. The
    // logged column tells whether a critical log line is expected.
    void answerOfAQuestion_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<QStringList>("answer");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<qint64>("qId");
        QTest::addColumn<QString>("cAnswer");
        QTest::addColumn<bool>("logged");
        QTest::newRow("single") << std::optional<QString>("101") << QStringList{"B"} << true << qint64(101) << "B"
                                << false;
        // Spaces around the id are ignored, so " 42 " gives 42 without a log line.
        QTest::newRow("padded id") << std::optional<QString>(" 42 ") << QStringList{"A"} << true << qint64(42) << "A"
                                   << false;
        // An id that is no number does not lose the answer: the entry is still made, with qId 0,
        // and the problem is logged. A missing id, in the next row, also gives 0 but logs nothing.
        QTest::newRow("id with a letter")
            << std::optional<QString>("4a") << QStringList{"A"} << true << qint64(0) << "A" << true;
        QTest::newRow("no id") << std::optional<QString>() << QStringList{"A"} << true << qint64(0) << "A" << false;
        // The choices are joined with a comma in the order they were made; C before A stays "C,A"
        // and is not sorted.
        QTest::newRow("multi in order chosen")
            << std::optional<QString>("5") << QStringList{"C", "A"} << true << qint64(5) << "C,A" << false;
        // A list holding one empty text is an answer that was cleared, and it is sent as an empty
        // text. The empty list in the next row means there was no answer, and no entry is made.
        QTest::newRow("deleted typed answer")
            << std::optional<QString>("6") << QStringList{""} << true << qint64(6) << "" << false;
        QTest::newRow("no answer") << std::optional<QString>("7") << QStringList{} << false << qint64(0) << "" << false;
    }
    void answerOfAQuestion()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(QStringList, answer);
        QFETCH(bool, sent);
        QFETCH(qint64, qId);
        QFETCH(QString, cAnswer);
        QFETCH(bool, logged);
        // The capture has to exist before fromAnswer runs, or the line logged for a bad id would
        // be missed.
        zentest::LogCapture logs;
        const auto a = ts::AnswerData::fromAnswer(id, answer);
        QCOMPARE(a.has_value(), sent);
        // In the row without an entry qId and cAnswer are mere fillers, and there is no value to
        // compare them with.
        if (a) {
            QCOMPARE(a->qId, qId);
            QCOMPARE(a->cAnswer, cAnswer);
        }
        bool sawLine = false;
        // The search looks for the id of the single row that logs. A further row with a different
        // bad id would need this text to follow it.
        for (const auto &line : logs.all())
            sawLine |= line.type == QtCriticalMsg && line.text.contains(QStringLiteral("4a"));
        QCOMPARE(sawLine, logged);
    }

    // Rows for the report of a finished attempt. A -1 means an absent list in the results column
    // and a missing id in the firstId column; rows that must fail carry unused zeros there.
    void attemptReport_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<int>("results"); // -1: absent
        QTest::addColumn<qint64>("firstId");
        QTest::newRow("Success alone") << QByteArray(R"({"Success":true})") << false << -1 << qint64(-1);
        // An empty list differs from an absent one: its size is 0 instead of -1, but in both cases
        // there is no first result id.
        QTest::newRow("empty result") << QByteArray(R"({"result":[],"Success":true})") << false << 0 << qint64(-1);
        QTest::newRow("two results, first used")
            << QByteArray(R"({"result":[{"id":7,"obtainMarks":"37.5"},{"id":8}],"Success":true})") << false << 2
            << qint64(7);
        QTest::newRow("fields in the other order")
            << QByteArray(R"({"Message":"ok","Success":true,"Examname":"T","result":[{"maxMarks":"14","id":9}]})")
            << false << 1 << qint64(9);
        QTest::newRow("id a fraction") << QByteArray(R"({"result":[{"id":7.5}]})") << true << 0 << qint64(0);
        // Whole-number fields want a JSON integer. 7.0 is parsed as a floating-point number and is
        // refused like 7.5, although its value is whole.
        QTest::newRow("id written as 7.0") << QByteArray(R"({"result":[{"id":7.0}]})") << true << 0 << qint64(0);
        QTest::newRow("id a text") << QByteArray(R"({"result":[{"id":"7"}]})") << true << 0 << qint64(0);
        QTest::newRow("obtainMarks a number")
            << QByteArray(R"({"result":[{"obtainMarks":37.5}]})") << true << 0 << qint64(0);
        QTest::newRow("attemped a fraction")
            << QByteArray(R"({"analysis":[{"attemped":1.5}]})") << true << 0 << qint64(0);
        // Unlike the question records of the exam page, the explanations do not turn a number into
        // text, so the user answer 2 is an error.
        QTest::newRow("useranswer a number")
            << QByteArray(R"({"examExplanation":[{"useranswer":2}]})") << true << 0 << qint64(0);
        QTest::newRow("result not a list") << QByteArray(R"({"result":{"id":7}})") << true << 0 << qint64(0);
        QTest::newRow("Success a text") << QByteArray(R"({"Success":"true"})") << true << 0 << qint64(0);
    }
    void attemptReport()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, readFails);
        QFETCH(int, results);
        QFETCH(qint64, firstId);
        const Json json = Json::parse(answer.toStdString());
        if (readFails) {
            // The column fetched as readFails hides the helper function of the same name, so the
            // call needs the leading :: to reach the function.
            QVERIFY(::readFails([&] { ts::ValidateExamResponse::fromJson(json); }));
            return;
        }
        const auto report = ts::ValidateExamResponse::fromJson(json);
        QCOMPARE(report.result ? int(report.result->size()) : -1, results);
        QCOMPARE(report.firstResultId().value_or(-1), firstId);
        QCOMPARE(ts::ValidateExamResponse::fromJson(report.toJson()), report);
    }

    // Checks what the report writes when built in code rather than read from JSON, first without
    // its three lists and then with them.
    void attemptReportWriter()
    {
        ts::ValidateExamResponse report;
        report.success = true;
        // The keys result, analysis and examExplanation are missing because their lists are unset,
        // while the plain fields are written even when empty. An absent list thus stays absent
        // after a round trip.
        QCOMPARE(keysOf(report.toJson()), QStringList({"record_id", "Exampdf", "youtube_url", "Offerexam",
                                                       "exam_message", "Examname", "Success", "Message"}));
        ts::ExamExplanation e;
        e.id = "101";
        e.correctanswer = "1,3";
        // Index 4 is answer5, the last answer in the explanation's key list below; the exam page's
        // questions go on to answer6.
        e.answers[4] = "E";
        e.useranswer = "3,1";
        ts::Analysis a{"Reasoning", "4", 3, 2, 1};
        ts::Result r;
        r.id = 5006;
        r.obtainMarks = "-1.5";
        report.result = QList<ts::Result>{r};
        report.analysis = QList<ts::Analysis>{a};
        report.examExplanation = QList<ts::ExamExplanation>{e};
        const Json out = report.toJson();
        // Once set, the lists take fixed places among the plain fields: result goes before
        // record_id, the other two after it.
        QCOMPARE(keysOf(out).mid(0, 4), QStringList({"result", "record_id", "analysis", "examExplanation"}));
        QCOMPARE(keysOf(out["examExplanation"][0]),
                 QStringList({"id", "questiontype", "correctanswer", "direction", "question", "answer1", "answer2",
                              "answer3", "answer4", "answer5", "direction_hindi", "question_hindi", "answer1_hindi",
                              "answer2_hindi", "answer3_hindi", "answer4_hindi", "answer5_hindi", "explanation",
                              "useranswer"}));
        QCOMPARE(ts::ValidateExamResponse::fromJson(out), report);
        QCOMPARE(a.toString(), QString("{subject: Reasoning, totalQuestion: 4, attemped: 3, correct: 2, wrong: 1}"));
        // An unset field appears as the word null in this description. Comparing just the
        // beginning leaves the later fields of the text open.
        QVERIFY(r.toString().startsWith("{id: 5006, totalMarks: null"));
    }

    // Covers the short reply to a subscription. Message comes first in the input, but the writer
    // puts Success first; the number 1 is not accepted in place of true.
    void acknowledgement()
    {
        const auto ok = ts::SubscribeResponse::fromJson(parse(R"({"Message":"Done","Success":true})"));
        QCOMPARE(ok.success, std::optional<bool>(true));
        QCOMPARE(QByteArray::fromStdString(ok.toJson().dump()), QByteArray(R"({"Success":true,"Message":"Done"})"));
        QVERIFY(readFails([] { ts::SubscribeResponse::fromJson(parse(R"({"Success":1})")); }));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSeriesRecords)
#include "tst_series_records.moc"

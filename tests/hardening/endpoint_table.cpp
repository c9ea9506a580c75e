/*
 * Builds one static table of the app's server calls and gives tests the means to walk it. Each row
 * pairs an endpoint's name, method and body kind with sample wire fields and a coroutine that
 * hands such fields to a repository method found through the service locator. Running a row goes
 * through guarded(), which makes a thrown exception an ordinary CallOutcome, and toString() then
 * puts the outcome into words. The table is built at the first endpointTable() call and shared
 * from then on by tag() and endpointNames(). The repositories must be registered in the locator
 * before a row is run, though not before the table is built.
 */
#include "endpoint_table.h"

#include "core/di/service_locator.h"
#include "core/json/json.h"
#include "features/about/domain/repositories/about_repository.h"
#include "features/auth/domain/repositories/user_login.repository.h"
#include "features/classroom/domain/repositories/classroom_repository.h"
#include "features/free_download/domain/repositories/download.repository.h"
#include "features/home/domain/repositories/home.repository.h"
#include "features/modules/domain/repositories/module_repository.h"
#include "features/my_transaction/domain/repositories/transaction_repository.h"
#include "features/new_download/domain/repositories/newdownload_repositoris.h"
#include "features/notification/domain/repositories/notifiction_repository.h"
#include "features/online_test_series/domain/repositories/series_repository.h"
#include "features/others/domain/repositories/others_repository.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace zen::test {

namespace {

using Run = std::function<QCoro::Task<CallOutcome>(WireFields)>;

// Awaits a call and turns anything it throws into an escaped outcome, so a walk over the table
// goes on past a call that breaks.
QCoro::Task<CallOutcome> guarded(QCoro::Task<CallOutcome> call)
{
    // The await has to stay inside this try. A task keeps what its coroutine threw and throws it
    // again when awaited, so handing the task back unawaited would let the exception reach the
    // walk.
    try {
        co_return co_await std::move(call);
    } catch (const std::exception &e) {
        // Failure::Kind::Server only fills the slot here: toString() does not read failureKind for
        // an Escaped outcome. The "thrown: " prefix marks a message that came from a C++
        // exception.
        co_return CallOutcome{CallOutcome::Kind::Escaped, Failure::Kind::Server, EscapedError::Kind::Other,
                              u"thrown: "_s + QString::fromUtf8(e.what())};
    } catch (...) {
        // Catches thrown values that do not derive from std::exception. They offer no what(), so
        // the message is fixed.
        co_return CallOutcome{CallOutcome::Kind::Escaped, Failure::Kind::Server, EscapedError::Kind::Other,
                              u"thrown: unknown"_s};
    }
}

// Makes one table row and wraps its route so that no caller can run it unguarded. The route
// lambdas must go on capturing nothing: a coroutine lambda's captures live in the closure, not in
// the coroutine's frame, so a capturing one could read a dead closure after a suspension if its
// row had gone.
EndpointRow row(QString endpoint, WireMethod method, WireBody body, QString call, WireFields sample, Run run)
{
    // The last member, run, starts empty and is set on the next line, since it needs the wrapper
    // around the route and not the route itself.
    EndpointRow r{std::move(endpoint), method, body, std::move(call), std::move(sample), {}};
    // The fields come in by value and are moved on into the route's own parameter, so the
    // coroutine owns them while it is suspended. A throw in the route's body is stored in its task
    // and surfaces at the co_await in guarded().
    r.run = [run = std::move(run)](WireFields fields) { return guarded(run(std::move(fields))); };
    return r;
}

// The answers of a multiple-choice test in the wire's JSON text, back into the record.
series::QuizData quizFromText(const QString &text)
{
    // Starts empty and is returned empty when the text is not JSON, is not an object or has no
    // "data" array. The sample text {"data":[{"qId":101,"cAnswer":"B"}]} yields one entry, 101
    // with "B".
    series::QuizData quiz;
    // The last argument, false, turns parse exceptions off. Broken text then gives a discarded
    // value, which fails the is_object() test below.
    const Json doc = Json::parse(text.toStdString(), nullptr, false);
    // The order of these tests matters: indexing a const JSON object by a key it lacks is
    // undefined, so contains() must come before doc["data"]. Array items that are not objects are
    // skipped, and an object without "qId" or "cAnswer" gets 0 or an empty text.
    if (doc.is_object() && doc.contains("data") && doc["data"].is_array())
        for (const Json &item : doc["data"])
            if (item.is_object())
                quiz.data.append({item.value("qId", qint64(0)), toQString(item.value("cAnswer", std::string()))});
    return quiz;
}

// A sample's value by its wire name.
QString v(const WireFields &fields, const char *key)
{
    // A name that is not among the fields gives a null string and no error, so a misspelt key in a
    // route compiles and quietly passes nothing. The keys used in a route must match its row's
    // sample letter for letter.
    return fieldValue(fields, QString::fromLatin1(key));
}

// The user id shared by the sample rows, sent as "user_id" or "userid" depending on the endpoint;
// otp_verify uses its own id, 1005. These constants are set during start-up, so endpointTable()
// must not be called from another source file's static initialiser, where they may still be unset.
const QString Asha = u"1001"_s;
const QString AshaMail = u"asha.verma@example.com"_s;
// The space, plus and ampersand are there to be encoded. In a form body a bare "+" reads as a
// space and a bare "&" ends the field, so this value arrives whole only if the sender escapes it.
const QString AshaPassword = u"Pass +&word 1"_s;
// Serves as "device_id" in the login, registration, payment token, purchase and dashboard rows, so
// those calls all speak for the same device.
const QString Machine = u"machine-0001"_s;

// Lists the rows, each with its sample and route side by side. Nothing is sent here: a route looks
// up its repository only when it is run. A sample gives the fields in wire order under their wire
// names, while a route gives the repository its values mostly by position, so the two orders have
// to be checked separately when a field is added.
QList<EndpointRow> makeTable()
{
    using enum WireMethod;
    using W = WireBody;
    // Rows stay in the order they are added, and endpointNames() reports names in that same order.
    QList<EndpointRow> t;

    // Accounts.
    t << row(u"new_user_login"_s, Post, W::Form, u"AuthRepository::loginUser"_s,
             {{u"email"_s, AshaMail},
              {u"password"_s, AshaPassword},
              {u"platform"_s, u"windows"_s},
              {u"device_id"_s, Machine}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 // The braces fill the request record by position. The values are all strings, so
                 // two swapped ones would still compile and go out under each other's names.
                 co_return outcomeOf(co_await sl.get<auth::AuthRepository>()->loginUser(
                     {v(f, "email"), v(f, "password"), v(f, "platform"), v(f, "device_id")}));
             });
    t << row(u"user_register"_s, Post, W::Form, u"AuthRepository::registerUser"_s,
             {{u"name"_s, u"Meera Das"_s},
              {u"phone"_s, u"9000000001"_s},
              {u"password"_s, u"Reg +&pass 9"_s},
              {u"confirmpassword"_s, u"Reg +&pass 9"_s},
              {u"email"_s, u"meera.das@example.com"_s},
              {u"token_id"_s, u"push-token-7"_s},
              {u"city"_s, u"Delhi"_s},
              {u"course"_s, u"Banking Exams"_s},
              {u"platform"_s, u"windows"_s},
              {u"device_id"_s, Machine}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 // The braced request is a temporary that lives until the end of the whole
                 // co_return expression. It therefore outlasts the co_await, even when the call
                 // suspends part way through.
                 co_return outcomeOf(co_await sl.get<auth::AuthRepository>()->registerUser(
                     {v(f, "name"), v(f, "phone"), v(f, "password"), v(f, "confirmpassword"), v(f, "email"),
                      v(f, "token_id"), v(f, "city"), v(f, "course"), v(f, "platform"), v(f, "device_id")}));
             });
    t << row(
        u"otp_verify"_s, Post, W::Form, u"AuthRepository::verifyUserOtp"_s,
        {{u"otp"_s, u"123456"_s}, {u"user_id"_s, u"1005"_s}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
            co_return outcomeOf(co_await sl.get<auth::AuthRepository>()->verifyUserOtp({v(f, "otp"), v(f, "user_id")}));
        });
    t << row(u"forgetpassword"_s, Post, W::Form, u"AuthRepository::forgetUserPassword"_s,
             {{u"email"_s, AshaMail}, {u"device_token"_s, u"push-token-7"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<auth::AuthRepository>()->forgetUserPassword(
                     {v(f, "email"), v(f, "device_token")}));
             });
    t << row(u"verifyforgetpassword"_s, Post, W::Form, u"AuthRepository::verifyForgetPassword"_s,
             {{u"email"_s, AshaMail}, {u"code"_s, u"654321"_s}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<auth::AuthRepository>()->verifyForgetPassword({v(f, "email"), v(f, "code")}));
             });
    t << row(u"changepassword"_s, Post, W::Form, u"AuthRepository::changeUserPassword"_s,
             {{u"email"_s, AshaMail}, {u"password"_s, u"New &pass 2"_s}, {u"token_id"_s, u"push-token-7"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<auth::AuthRepository>()->changeUserPassword(
                     {v(f, "email"), v(f, "password"), v(f, "token_id")}));
             });
    // A GET row pairs W::None with an empty sample, and its lambda leaves the fields parameter
    // unnamed because the call takes no request. The parameter must stay, since each route has to
    // fit the one Run signature.
    t << row(u"get_active_main_categories"_s, Get, W::None, u"AuthRepository::getCourseData"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<auth::AuthRepository>()->getCourseData());
             });

    // Profile and support.
    t << row(u"myprofile"_s, Post, W::Form, u"OthersRepository::getprofileRequest"_s, {{u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<others::OthersRepository>()->getprofileRequest({v(f, "user_id")}));
             });
    // The only multipart row in the table; the other rows with fields send them as a form.
    t << row(u"updateprofile"_s, Post, W::Multipart, u"OthersRepository::sendprofileupdateRequest"_s,
             {{u"user_id"_s, Asha},
              {u"first_name"_s, u"Asha"_s},
              {u"phone"_s, u"9876543210"_s},
              {u"last_name"_s, u"Verma"_s},
              {u"email"_s, AshaMail},
              {u"city"_s, u"Jaipur"_s},
              {u"address"_s, u"12 Civil Lines"_s},
              {u"qualification"_s, u"B.Com"_s},
              {u"course"_s, u"Banking Exams"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 // This request is filled member by member, so the order in which the record
                 // declares its members plays no part here, unlike in the rows that use braces. A
                 // new field needs its own assignment, or its sample value never reaches the call.
                 others::ProfilUpdateRequestModel m;
                 m.userId = v(f, "user_id");
                 m.firstName = v(f, "first_name");
                 m.phone = v(f, "phone");
                 m.lastName = v(f, "last_name");
                 m.email = v(f, "email");
                 m.city = v(f, "city");
                 m.address = v(f, "address");
                 m.qualification = v(f, "qualification");
                 m.course = v(f, "course");
                 co_return outcomeOf(co_await sl.get<others::OthersRepository>()->sendprofileupdateRequest(m));
             });
    // "password" and "confirmpassword" carry the same new value, while "oldpassword" repeats the
    // one the login row sends. Change the shared constant and both rows follow.
    t << row(u"updatepassword"_s, Post, W::Form, u"OthersRepository::updatePassword"_s,
             {{u"oldpassword"_s, AshaPassword},
              {u"password"_s, u"Fresh &pass 7"_s},
              {u"confirmpassword"_s, u"Fresh &pass 7"_s},
              {u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<others::OthersRepository>()->updatePassword(
                     {v(f, "oldpassword"), v(f, "password"), v(f, "confirmpassword"), v(f, "user_id")}));
             });
    t << row(u"common_enquiry"_s, Post, W::Form, u"OthersRepository::sendHelpRequest"_s,
             {{u"subject"_s, u"Enquiry"_s},
              {u"name"_s, u"Asha Verma"_s},
              {u"contact"_s, u"9876543210"_s},
              {u"email"_s, AshaMail},
              {u"message"_s, u"Weekend batch timings?"_s},
              {u"address"_s, u"Jaipur"_s},
              {u"center_id"_s, u"1"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<others::OthersRepository>()->sendHelpRequest(
                     {v(f, "subject"), v(f, "name"), v(f, "contact"), v(f, "email"), v(f, "message"), v(f, "address"),
                      v(f, "center_id")}));
             });
    // A POST without a body, as are get_zoom_credential and getlatestalerts. The method therefore
    // cannot be worked out from the body kind, and each row states both.
    t << row(u"centerslist"_s, Post, W::None, u"OthersRepository::getCenterData"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<others::OthersRepository>()->getCenterData());
             });

    // Test series.
    t << row(u"getcategoriesseries"_s, Post, W::Form, u"SeriesRepository::getseriesData"_s,
             {{u"catid"_s, u"1"_s}, {u"type"_s, u"combo"_s}, {u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->getseriesData(
                     {v(f, "catid"), v(f, "type"), v(f, "user_id")}));
             });
    t << row(u"subscribe"_s, Post, W::Form, u"SeriesRepository::subscribeTestSeries"_s,
             {{u"product_id"_s, u"101"_s},
              {u"user_id"_s, Asha},
              {u"product_type"_s, u"series"_s},
              {u"product_name"_s, u"SSC Combo"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->subscribeTestSeries(
                     {v(f, "product_id"), v(f, "user_id"), v(f, "product_type"), v(f, "product_name")}));
             });
    // This endpoint appears in two rows, told apart by "study_type" and by the repository method
    // that handles the answer. Its name alone does not identify a row, so tag() adds the call:
    // "study_type_details HomeRepository::getSeriesDetail".
    t << row(u"study_type_details"_s, Post, W::Form, u"HomeRepository::getSeriesDetail"_s,
             {{u"study_type"_s, u"video_series"_s}, {u"id"_s, u"201"_s}, {u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<home::HomeRepository>()->getSeriesDetail(
                     {v(f, "study_type"), v(f, "id"), v(f, "user_id")}));
             });
    // The second use of the endpoint: the same three field names, but "series" with id 101 where
    // the row above sends "video_series" with id 201.
    t << row(u"study_type_details"_s, Post, W::Form, u"HomeRepository::getTestSeriesDetail"_s,
             {{u"study_type"_s, u"series"_s}, {u"id"_s, u"101"_s}, {u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<home::HomeRepository>()->getTestSeriesDetail(
                     {v(f, "study_type"), v(f, "id"), v(f, "user_id")}));
             });
    // From here the test series rows step down one chain of ids: series 101, group 11, unit 111,
    // topic 1111. Changing one of them means changing it in the later rows too, or the samples
    // stop describing the same branch.
    t << row(u"getexamgroupsbyseries"_s, Post, W::Form, u"SeriesRepository::getExamGroups"_s,
             {{u"series_id"_s, u"101"_s}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->getExamGroups({v(f, "series_id")}));
             });
    t << row(u"getexamunitsbygroup"_s, Post, W::Form, u"SeriesRepository::getExamUnits"_s,
             {{u"series_id"_s, u"101"_s}, {u"group_id"_s, u"11"_s}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<series::SeriesRepository>()->getExamUnits({v(f, "series_id"), v(f, "group_id")}));
             });
    t << row(u"gettopicbyseries"_s, Post, W::Form, u"SeriesRepository::getExamTopics"_s,
             {{u"series_id"_s, u"101"_s}, {u"group_id"_s, u"11"_s}, {u"unit_id"_s, u"111"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->getExamTopics(
                     {v(f, "series_id"), v(f, "group_id"), v(f, "unit_id")}));
             });
    t << row(u"gettestbytopic"_s, Post, W::Form, u"SeriesRepository::getTests"_s,
             {{u"exam_type"_s, u"regular"_s},
              {u"topic_id"_s, u"1111"_s},
              {u"group_id"_s, u"11"_s},
              {u"unit_id"_s, u"111"_s},
              {u"series_id"_s, u"101"_s},
              {u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 // Position matters most here: five of the six values are ids, and they run topic,
                 // group, unit, series, which is not the order of the chain.
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->getTests(
                     {v(f, "exam_type"), v(f, "topic_id"), v(f, "group_id"), v(f, "unit_id"), v(f, "series_id"),
                      v(f, "user_id")}));
             });
    t << row(u"startexam"_s, Post, W::Form, u"SeriesRepository::getExamDetail"_s,
             {{u"type"_s, u"series"_s}, {u"quiz_id"_s, u"9001"_s}, {u"user_id"_s, Asha}, {u"series_id"_s, u"101"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->getExamDetail(
                     {v(f, "type"), v(f, "quiz_id"), v(f, "user_id"), v(f, "series_id")}));
             });
    // The same exam, 9001, is "quiz_id" in startexam, "examid" here and "quizid" in validateexam.
    // Each route has to use its own endpoint's spelling.
    t << row(u"exampage"_s, Post, W::Form, u"SeriesRepository::getExamData"_s,
             {{u"examid"_s, u"9001"_s}, {u"userid"_s, Asha}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<series::SeriesRepository>()->getExamData({v(f, "examid"), v(f, "userid")}));
             });
    // "quizarray" is a single form field whose value is itself JSON text. The raw string literal
    // keeps its quotes free of backslashes.
    t << row(
        u"validateexam"_s, Post, W::Form, u"SeriesRepository::validateExam"_s,
        {{u"quizarray"_s, uR"({"data":[{"qId":101,"cAnswer":"B"}]})"_s}, {u"quizid"_s, u"9001"_s}, {u"userid"_s, Asha}},
        [](WireFields f) -> QCoro::Task<CallOutcome> {
            // The repository takes the answers as a record and not as text, so quizFromText()
            // turns the sample back into one first. Text it cannot parse becomes an empty answer
            // list, and the call is still made.
            co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->validateExam(
                {quizFromText(v(f, "quizarray")), v(f, "quizid"), v(f, "userid")}));
        });
    t << row(u"reportquestion"_s, Post, W::Form, u"SeriesRepository::reportQuestion"_s,
             {{u"quiz_id"_s, u"9001"_s},
              {u"user_id"_s, Asha},
              {u"question_id"_s, u"101"_s},
              {u"report_type"_s, u"wrong-options"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->reportQuestion(
                     {v(f, "quiz_id"), v(f, "user_id"), v(f, "question_id"), v(f, "report_type")}));
             });
    t << row(u"viewreport"_s, Post, W::Form, u"SeriesRepository::getResult"_s,
             {{u"quizid"_s, u"9001"_s}, {u"userid"_s, Asha}, {u"result_id"_s, u"5001"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->getResult(
                     {v(f, "quizid"), v(f, "userid"), v(f, "result_id")}));
             });
    // The spaces at both ends of the feedback belong to the sample and are passed on untouched by
    // the route, so trimming further along would show as a difference from it.
    t << row(u"submitfeedback"_s, Post, W::Form, u"SeriesRepository::submitQuizFeedback"_s,
             {{u"userid"_s, Asha}, {u"quizid"_s, u"9001"_s}, {u"feedback"_s, u" Clear questions, thanks "_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<series::SeriesRepository>()->submitQuizFeedback(
                     {v(f, "userid"), v(f, "quizid"), v(f, "feedback")}));
             });

    // Classroom and the purchase road.
    t << row(u"getvideo_series"_s, Post, W::Form, u"ClassroomRepository::getClassSeriesList"_s,
             {{u"catid"_s, u"11"_s}, {u"type"_s, u"combo"_s}, {u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->getClassSeriesList(
                     {v(f, "catid"), v(f, "type"), v(f, "user_id")}));
             });
    t << row(u"getgroupbyseries"_s, Post, W::Form, u"ClassroomRepository::getGroupList"_s, {{u"series_id"_s, u"201"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<classroom::ClassroomRepository>()->getGroupList({v(f, "series_id")}));
             });
    // The classroom endpoints spell these keys "groupid" and "unitid", where the test series ones
    // use "group_id" and "unit_id". Copying a key from one family to the other would look up
    // nothing.
    t << row(u"getunitbygroup"_s, Post, W::Form, u"ClassroomRepository::getUnitList"_s,
             {{u"series_id"_s, u"201"_s}, {u"groupid"_s, u"301"_s}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->getUnitList(
                     {v(f, "series_id"), v(f, "groupid")}));
             });
    t << row(u"gettopicbyunit"_s, Post, W::Form, u"ClassroomRepository::getTopicList"_s,
             {{u"series_id"_s, u"201"_s}, {u"groupid"_s, u"301"_s}, {u"unitid"_s, u"401"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->getTopicList(
                     {v(f, "series_id"), v(f, "groupid"), v(f, "unitid")}));
             });
    // The series goes by plain "id" here and comes last, after group, unit and topic. Its value,
    // 201, is the one the rows above send as "series_id".
    t << row(u"gettopicvideos"_s, Post, W::Form, u"ClassroomRepository::getTopicVideos"_s,
             {{u"groupid"_s, u"301"_s}, {u"unitid"_s, u"401"_s}, {u"topicid"_s, u"501"_s}, {u"id"_s, u"201"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->getTopicVideos(
                     {v(f, "groupid"), v(f, "unitid"), v(f, "topicid"), v(f, "id")}));
             });
    t << row(u"start_session_url"_s, Post, W::Form, u"ClassroomRepository::startStudentSession"_s,
             {{u"series_id"_s, u"208"_s}, {u"user_id"_s, Asha}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->startStudentSession(
                     {v(f, "series_id"), v(f, "user_id")}));
             });
    t << row(u"get_zoom_credential"_s, Post, W::None, u"ClassroomRepository::getZoomCredentials"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->getZoomCredentials());
             });
    t << row(u"addtocart"_s, Post, W::Form, u"ClassroomRepository::addToCart"_s,
             {{u"video_series_id"_s, u"205"_s},
              {u"series_id"_s, u""_s},
              {u"study_material_id"_s, u""_s},
              {u"support_notes_id"_s, u""_s},
              {u"user_id"_s, Asha},
              {u"cat_id"_s, u"11"_s},
              {u"duration_type"_s, u"Month"_s},
              {u"duration"_s, u"6"_s},
              {u"price"_s, u"499"_s},
              {u"discount"_s, u"50"_s},
              {u"product_type"_s, u"video"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 // Eleven values by position, in the sample's order. "duration_type" comes before
                 // "duration" here, whereas the payment token row has them the other way round.
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->addToCart(
                     {v(f, "video_series_id"), v(f, "series_id"), v(f, "study_material_id"), v(f, "support_notes_id"),
                      v(f, "user_id"), v(f, "cat_id"), v(f, "duration_type"), v(f, "duration"), v(f, "price"),
                      v(f, "discount"), v(f, "product_type")}));
             });
    t << row(u"applydiscount"_s, Post, W::Form, u"ClassroomRepository::applyDiscountCode"_s,
             {{u"name"_s, u"SAVE50"_s}, {u"user_id"_s, Asha}, {u"price"_s, u"500"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->applyDiscountCode(
                     {v(f, "name"), v(f, "user_id"), v(f, "price")}));
             });
    // The price of 449 equals the cart row's 499 less its discount of 50, and order 1027 is the
    // one buynow_response sends as well. Keep these in step when changing either row.
    t << row(u"getPaymentToken"_s, Post, W::Form, u"ClassroomRepository::generatePaymentToken"_s,
             {{u"user_id"_s, Asha},
              {u"price"_s, u"449"_s},
              {u"callback_url"_s, u"http://127.0.0.1/payment/paymentsuccess"_s},
              {u"mid"_s, u"ZENDEV11223344556677"_s},
              {u"email"_s, AshaMail},
              {u"order_id"_s, u"1027"_s},
              {u"duration"_s, u"6"_s},
              {u"duration_type"_s, u"Month"_s},
              {u"city"_s, u"Jaipur"_s},
              {u"state"_s, u"Rajasthan"_s},
              {u"address"_s, u"12 Civil Lines"_s},
              {u"platform"_s, u"windows"_s},
              {u"device_id"_s, Machine}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->generatePaymentToken(
                     {v(f, "user_id"), v(f, "price"), v(f, "callback_url"), v(f, "mid"), v(f, "email"),
                      v(f, "order_id"), v(f, "duration"), v(f, "duration_type"), v(f, "city"), v(f, "state"),
                      v(f, "address"), v(f, "platform"), v(f, "device_id")}));
             });
    // The wire puts "device_id" before "platform", the reverse of the record's declaration.
    t << row(u"buynow_response"_s, Post, W::Form, u"ClassroomRepository::buyCourse"_s,
             {{u"user_id"_s, Asha},
              {u"transaction_id"_s, u"TXN-77"_s},
              {u"response"_s, u"2"_s},
              {u"order_id"_s, u"1027"_s},
              {u"device_id"_s, Machine},
              {u"platform"_s, u"windows"_s},
              {u"discount_code"_s, u"SAVE50"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 // Platform goes before device id here to suit the record, against the order of
                 // the sample above. Lining the two up would swap two strings without a compile
                 // error.
                 co_return outcomeOf(co_await sl.get<classroom::ClassroomRepository>()->buyCourse(
                     {v(f, "user_id"), v(f, "transaction_id"), v(f, "response"), v(f, "order_id"), v(f, "platform"),
                      v(f, "device_id"), v(f, "discount_code")}));
             });

    // Home.
    t << row(u"dashboard"_s, Post, W::Form, u"HomeRepository::getHomeData"_s,
             {{u"user_id"_s, Asha}, {u"platform"_s, u"windows"_s}, {u"device_id"_s, Machine}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<home::HomeRepository>()->getHomeData(
                     {v(f, "user_id"), v(f, "platform"), v(f, "device_id")}));
             });
    t << row(u"getactivemaincategories"_s, Post, W::Form, u"HomeRepository::getActiveMainCategories"_s,
             {{u"type"_s, u"2"_s}}, [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<home::HomeRepository>()->getActiveMainCategories({v(f, "type")}));
             });

    // Information pages.
    t << row(u"getallotherpages"_s, Post, W::Form, u"AboutRepository::sendHelpRequest"_s, {{u"id"_s, u"23"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<about::AboutRepository>()->sendHelpRequest({v(f, "id")}));
             });
    // Four repositories in this table have a method called sendHelpRequest, so the type given to
    // sl.get is what picks the endpoint. The call text includes the class name for the same
    // reason.
    t << row(u"userNotification"_s, Post, W::Form, u"NotifictionRepository::sendHelpRequest"_s, {{u"user_id"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<notification::NotifictionRepository>()->sendHelpRequest({v(f, "user_id")}));
             });
    // The key is "userid" here, without the underscore that the notification row above uses.
    t << row(u"myorders"_s, Post, W::Form, u"TransactionRepository::sendHelpRequest"_s, {{u"userid"_s, Asha}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<transaction::TransactionRepository>()->sendHelpRequest({v(f, "userid")}));
             });

    // Study modules, free downloads, alerts.
    t << row(u"get_studymaterial"_s, Post, W::Form, u"ModuleRepository::getSubModuleData"_s,
             {{u"catid"_s, u"8"_s}, {u"type"_s, u"combo"_s}, {u"product_type"_s, u"support_notes"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<modules::ModuleRepository>()->getSubModuleData(
                     {v(f, "catid"), v(f, "type"), v(f, "product_type")}));
             });
    t << row(u"getdownloadcategory"_s, Get, W::None, u"DownloadRepository::getDownloadCategoryData"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<free_download::DownloadRepository>()->getDownloadCategoryData());
             });
    t << row(u"getdownloads"_s, Post, W::Form, u"DownloadRepository::getDownloadContentData"_s, {{u"id"_s, u"1"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<free_download::DownloadRepository>()->getDownloadContentData({v(f, "id")}));
             });
    t << row(u"getlatestalerts"_s, Post, W::None, u"NewDownloadRepository::getDownloadData"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<new_download::NewDownloadRepository>()->getDownloadData());
             });
    t << row(u"getjobalertcategory"_s, Get, W::None, u"NewDownloadRepository::getJobCategory"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<new_download::NewDownloadRepository>()->getJobCategory());
             });
    t << row(u"getexamalertscategory"_s, Get, W::None, u"NewDownloadRepository::getExamCategory"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<new_download::NewDownloadRepository>()->getExamCategory());
             });
    t << row(u"getinstitutealertcategory"_s, Get, W::None, u"NewDownloadRepository::getInstituteCategory"_s, {},
             [](WireFields) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<new_download::NewDownloadRepository>()->getInstituteCategory());
             });
    // The job, exam and institute rows send different ids, 11, 21 and 31, so a route wired to the
    // wrong sample shows in the value sent.
    t << row(u"getjobs"_s, Post, W::Form, u"NewDownloadRepository::getJobs"_s, {{u"id"_s, u"11"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<new_download::NewDownloadRepository>()->getJobs({v(f, "id")}));
             });
    t << row(u"getexams"_s, Post, W::Form, u"NewDownloadRepository::getExams"_s, {{u"id"_s, u"21"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(co_await sl.get<new_download::NewDownloadRepository>()->getExams({v(f, "id")}));
             });
    t << row(u"getinstitutes"_s, Post, W::Form, u"NewDownloadRepository::getInstitutes"_s, {{u"id"_s, u"31"_s}},
             [](WireFields f) -> QCoro::Task<CallOutcome> {
                 co_return outcomeOf(
                     co_await sl.get<new_download::NewDownloadRepository>()->getInstitutes({v(f, "id")}));
             });
    return t;
}

} // namespace

// Puts an outcome into one line for test messages. A value gives just "value" and leaves the
// message out; the other two kinds end with it.
QString CallOutcome::toString() const
{
    switch (kind) {
    case Kind::Value:
        return u"value"_s;
    case Kind::Failure:
        // A Failure is made on the spot, with an empty second argument, just to borrow its wording
        // for the kind; the outcome's own message follows.
        return Failure(failureKind, {}).toString() + u": "_s + message;
    case Kind::Escaped:
        // Leaves the switch for the shared tail below, so the function still returns on each path.
        break;
    }
    // Looked up by the enum's number, so the names must stand in the order of EscapedError::Kind,
    // with one for each enumerator. A kind added without a name here would read past the end of
    // the array.
    static const char *const names[] = {"Connection", "Timeout", "Decode", "Other"};
    return u"escaped "_s + QString::fromLatin1(names[int(escapedKind)]) + u": "_s + message;
}

// Gives a row a name that is unique in the table: the endpoint alone, or endpoint and call when
// several rows share it. It reads endpointTable(), so it must not be called while makeTable() is
// still running, as that would re-enter the static's initialisation.
QString EndpointRow::tag() const
{
    // The count includes the row itself, so a lone endpoint ends at 1 and only 2 or more brings in
    // the call. Both study_type_details rows count 2.
    int same = 0;
    for (const EndpointRow &r : endpointTable())
        same += r.endpoint == endpoint ? 1 : 0;
    return same > 1 ? endpoint + u" "_s + call : endpoint;
}

// Returns the names in the sample's order, which is the wire order, and does not remove repeats.
QStringList EndpointRow::fieldNames() const
{
    QStringList names;
    for (const auto &[key, value] : sample)
        names << key;
    return names;
}

// Searches from the front and returns the first match, so a repeated name hides the later ones.
// The comparison is exact: "userid" does not find "user_id".
QString fieldValue(const WireFields &fields, const QString &key)
{
    for (const auto &[k, value] : fields)
        if (k == key)
            return value;
    return {};
}

const QList<EndpointRow> &endpointTable()
{
    // A function-local static is built once, on first use, even if several threads arrive
    // together. The reference stays valid until the program shuts down, so callers may keep
    // pointers to rows.
    static const QList<EndpointRow> table = makeTable();
    return table;
}

// Lists each endpoint once, at the place where it first appears. As study_type_details has two
// rows, the result is one shorter than the table, and the two must not be matched up by index.
QStringList endpointNames()
{
    QStringList names;
    for (const EndpointRow &r : endpointTable())
        if (!names.contains(r.endpoint))
            names << r.endpoint;
    return names;
}

// Whatever is not Get is reported as "POST", so a further method added to WireMethod needs a
// branch of its own here.
QString methodName(WireMethod method)
{
    return method == WireMethod::Get ? u"GET"_s : u"POST"_s;
}

} // namespace zen::test

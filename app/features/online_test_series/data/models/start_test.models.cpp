/*
 * Maps the tests of one topic to and from JSON, one key at a time. Reading goes downwards: the
 * response reads its "data" list as StartData, and each StartData reads its "result" list as
 * ResultData; writing follows the same path back. Reader and writer of a type repeat the same key
 * strings, so a renamed key has to change in both or a value written here is no longer found when
 * read.
 */
#include "start_test.models.h"

#include "features/online_test_series/data/models/series_json.h"

namespace zen::series {

Json StartTestRequestModel::toJson() const
{
    return JsonWriter()
        .text("exam_type", examType)
        .text("topic_id", topicId)
        .text("group_id", groupId)
        .text("unit_id", unitId)
        .text("series_id", seriesId)
        .text("user_id", userId)
        .take();
}

ResultData ResultData::fromJson(const Json &json)
{
    const JsonReader r(json, "ResultData");
    ResultData d;
    d.id = r.text("id");
    d.totalMarks = r.text("total_marks");
    d.markObtain = r.text("mark_obtain");
    d.dateoftest = r.text("dateoftest");
    // JSON keys are case-sensitive, so this camel-case key has to stay as it is among its
    // snake-case neighbours.
    d.userRank = r.text("userRank");
    d.questionAttemptNo = r.text("question_attempt_no");
    return d;
}

Json ResultData::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("total_marks", totalMarks)
        .text("mark_obtain", markObtain)
        .text("dateoftest", dateoftest)
        .text("userRank", userRank)
        .text("question_attempt_no", questionAttemptNo)
        .take();
}

StartData StartData::fromJson(const Json &json)
{
    const JsonReader r(json, "StartData");
    StartData d;
    d.id = r.text("id");
    d.examType = r.text("exam_type");
    d.noOfAttempt = r.text("no_of_attempt");
    d.userAttempt = r.text("user_attempt");
    d.title = r.text("title");
    d.image = r.text("image");
    d.totalsubject = r.text("totalsubject");
    d.totalquestion = r.text("totalquestion");
    d.isComplete = r.text("is_complete");
    d.startdate = r.text("startdate");
    d.starttime = r.text("starttime");
    d.enddate = r.text("enddate");
    d.endtime = r.text("endtime");
    d.result = r.list<ResultData>("result");
    return d;
}

Json StartData::toJson() const
{
    // The "result" key is written even when the list is absent, unlike the lists of
    // ValidateExamResponse, which are then left out.
    return JsonWriter()
        .text("id", id)
        .text("exam_type", examType)
        .text("no_of_attempt", noOfAttempt)
        .text("user_attempt", userAttempt)
        .text("title", title)
        .text("image", image)
        .text("totalsubject", totalsubject)
        .text("totalquestion", totalquestion)
        .text("is_complete", isComplete)
        .text("startdate", startdate)
        .text("starttime", starttime)
        .text("enddate", enddate)
        .text("endtime", endtime)
        .value("result", listOrNull(result))
        .take();
}

bool StartData::hasResults() const
{
    // The order matters: first() may only be called on a list that is present and not empty. Only
    // the first attempt counts, so a list whose second element alone has an "id" gives false,
    // while an "id" of "" counts as present.
    return result && !result->isEmpty() && result->first().id.has_value();
}

StartTestResponseModel StartTestResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "StartTestResponseModel");
    StartTestResponseModel m;
    // This list tolerates null elements: [null, {"id":"7"}] gives two tests, the first without any
    // field, so code that uses a test's id must expect it to be absent.
    m.data = listWithNullAsEmpty<StartData>(r, "data");
    m.success = r.flag("Success");
    m.message = r.text("Message");
    return m;
}

Json StartTestResponseModel::toJson() const
{
    return JsonWriter().value("data", listOrNull(data)).flag("Success", success).text("Message", message).take();
}

} // namespace zen::series

#include "exam_instruction.models.h"

namespace zen::series {

Json ExamInstructionRequestModel::toJson() const
{
    return JsonWriter()
        .text("type", type)
        .text("quiz_id", quizId)
        .text("user_id", userId)
        .text("series_id", seriesId)
        .take();
}

InstructionData InstructionData::fromJson(const Json &json)
{
    const JsonReader r(json, "InstructionData");
    InstructionData d;
    d.name = r.text("name");
    d.deauration = r.text("deauration");
    d.totalquestion = r.text("totalquestion");
    d.totalmarks = r.text("totalmarks");
    return d;
}

Json InstructionData::toJson() const
{
    return JsonWriter()
        .text("name", name)
        .text("deauration", deauration)
        .text("totalquestion", totalquestion)
        .text("totalmarks", totalmarks)
        .take();
}

ExamInstructionResponseModel ExamInstructionResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "ExamInstructionResponseModel");
    ExamInstructionResponseModel m;
    m.data = r.object<InstructionData>("data");
    m.success = r.flag("Success");
    m.message = r.text("Message");
    return m;
}

Json ExamInstructionResponseModel::toJson() const
{
    return JsonWriter().object("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::series

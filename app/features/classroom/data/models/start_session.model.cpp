/*
 * Converts the live-session request and its reply to and from JSON. StartSessionBody is written
 * out only; the reply is read into StartSessionResponse, whose "data" object becomes a
 * SessionDetail. Both toString() forms start from toJson() and pass through maskedBodyText(), so a
 * key added to a writer also turns up in the text form.
 */
#include "start_session.model.h"

#include "core/network/api_request.h"

namespace zen::classroom {

Json StartSessionBody::toJson() const
{
    return JsonWriter().text("series_id", seriesId).text("user_id", userId).take();
}

// The key strings must match those in SessionDetail::toJson() letter for letter, or a value is
// lost on a round trip. The spelling is not uniform: "zoomfullurl" has no underscores, while
// "zoom_meeting_no" has.
SessionDetail SessionDetail::fromJson(const Json &json)
{
    const JsonReader r(json, "SessionDetail");
    SessionDetail d;
    d.id = r.text("id");
    d.title = r.text("title");
    d.classType = r.text("class_type");
    d.classUrl = r.text("class_url");
    d.time = r.text("time");
    d.data = r.text("data");
    d.dateTime = r.text("date_time");
    d.session = r.text("session");
    d.status = r.text("status");
    d.zoomfullurl = r.text("zoomfullurl");
    d.seriesId = r.text("series_id");
    d.zoomName = r.text("zoom_name");
    d.zoomMeetingNo = r.text("zoom_meeting_no");
    d.zoomMeetingPass = r.text("zoom_meeting_pass");
    d.signature = r.text("signature");
    return d;
}

Json SessionDetail::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("title", title)
        .text("class_type", classType)
        .text("class_url", classUrl)
        .text("time", time)
        .text("data", data)
        .text("date_time", dateTime)
        .text("session", session)
        .text("status", status)
        .text("zoomfullurl", zoomfullurl)
        .text("series_id", seriesId)
        .text("zoom_name", zoomName)
        .text("zoom_meeting_no", zoomMeetingNo)
        .text("zoom_meeting_pass", zoomMeetingPass)
        .text("signature", signature)
        .take();
}

QString SessionDetail::toString() const
{
    // Log lines should use this form: toJson() alone holds the meeting password and signature in
    // clear.
    return maskedBodyText(toJson());
}

StartSessionResponse StartSessionResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "StartSessionResponse");
    StartSessionResponse reply;
    reply.data = r.object<SessionDetail>("data");
    // JSON keys are case-sensitive: "Success" and "Message" are capitalised, "data" is not.
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    return reply;
}

Json StartSessionResponse::toJson() const
{
    return JsonWriter().object("data", data).flag("Success", success).text("Message", message).take();
}

QString StartSessionResponse::toString() const
{
    return maskedBodyText(toJson());
}

} // namespace zen::classroom

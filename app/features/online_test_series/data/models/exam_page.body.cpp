#include "exam_page.body.h"

namespace zen::series {

Json ExamPageBody::toJson() const
{
    return JsonWriter().text("examid", examid).text("userid", userid).take();
}

} // namespace zen::series

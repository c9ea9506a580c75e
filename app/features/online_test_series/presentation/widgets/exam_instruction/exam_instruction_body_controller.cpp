/*
 * Sends the instruction bloc a single request once QML has set the properties, with the cached
 * user's id, or "0" when there is no user or no id.
 */
#include "exam_instruction_body_controller.h"

#include "core/log/log.h"
#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::series {

void ExamInstructionBodyController::setBloc(ExamInstructionBloc *bloc)
{
    if (m_bloc == bloc)
        return;
    m_bloc = bloc;
    Q_EMIT blocChanged();
}

void ExamInstructionBodyController::componentComplete()
{
    if (!m_bloc) {
        qCCritical(lcState) << "ExamInstructionBodyController: made without an ExamInstructionBloc";
        return;
    }
    const std::optional<auth::UserModel> user = auth::cachedUserOrNone();
    const QString userId = user && user->id ? *user->id : QStringLiteral("0");
    // The ids are read at this moment, so a later change of quizId or seriesId sends nothing.
    m_bloc->add(exam_instruction::ExamInstructionevent{{QStringLiteral("series"), m_quizId, userId, m_seriesId}});
}

} // namespace zen::series

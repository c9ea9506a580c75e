#include "exam_instruction_bloc.h"

namespace zen::series {

using namespace exam_instruction;

ExamInstructionBloc::ExamInstructionBloc(std::shared_ptr<FiguresCall> examInstructionData, QObject *parent)
    : BlocBase(parent), Bloc(ExamInstructionInitial{}), m_examInstructionData(std::move(examInstructionData))
{
    on<ExamInstructionevent>([this](const ExamInstructionevent &e) {
        emitState(ExamInstructionLoading{});
        await(m_examInstructionData->call(e.request), [this](const zen::Result<ExamInstructionResponseModel> &result) {
            if (!result.hasValue()) {
                // A failure shows its own message; an escaped error "No Internet Connection" for a
                // lost or timed-out connection and "Unexpected error" otherwise, never a spinner
                // that stays.
                emitState(ExamInstructionError{result.failureOrEscaped().message()});
                return;
            }
            m_instructionData = result.value().data;
            emitState(ExamInstructionLoaded{m_instructionData});
        });
    });
}

QString ExamInstructionBloc::startDuration() const
{
    if (m_instructionData && m_instructionData->deauration)
        return *m_instructionData->deauration;
    return QStringLiteral("1");
}

} // namespace zen::series

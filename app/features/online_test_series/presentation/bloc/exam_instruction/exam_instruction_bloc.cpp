#include "exam_instruction_bloc.h"

namespace zen::series {

ExamInstructionBloc::ExamInstructionBloc(std::shared_ptr<FiguresCall> examInstructionData, QObject *parent)
    : BlocBase(parent),
      Bloc(exam_instruction::ExamInstructionInitial{}),
      m_examInstructionData(std::move(examInstructionData))
{
    on<exam_instruction::ExamInstructionevent>([this](const exam_instruction::ExamInstructionevent &e) {
        emitState(exam_instruction::ExamInstructionLoading{});
        await(m_examInstructionData->call(e.request), [this](const zen::Result<ExamInstructionResponseModel> &result) {
            if (!result.hasValue()) {
                // A failure shows its own message; an escaped error "No Internet Connection" for a
                // lost or timed-out connection and "Unexpected error" otherwise, never a spinner
                // that stays.
                emitState(exam_instruction::ExamInstructionError{result.failureOrEscaped().message()});
                return;
            }
            m_instructionData = result.value().data;
            emitState(exam_instruction::ExamInstructionLoaded{m_instructionData});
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

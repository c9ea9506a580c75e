#pragma once
// A test's key figures for its instructions: one request, then the figures or the failure's text.
// `instructionData` keeps the figures of the latest successful answer, which "Start Exam" reads for
// the test's duration.
#include "core/bloc/bloc.h"
#include "core/usecases/usecase.h"
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_event.h"
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_state.h"

#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen::series {

class ExamInstructionBloc : public zen::BlocBase,
                            public zen::Bloc<ExamInstructionBloc, exam_instruction::ExamInstructionEvent,
                                             exam_instruction::ExamInstructionState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

public:
    enum class Kind { ExamInstructionInitial, ExamInstructionLoading, ExamInstructionLoaded, ExamInstructionError };
    Q_ENUM(Kind)

    using FiguresCall = UseCase<ExamInstructionResponseModel, ExamInstructionRequestModel>;

    explicit ExamInstructionBloc(std::shared_ptr<FiguresCall> examInstructionData, QObject *parent = nullptr);

    // None before a successful answer, and none when that answer carried no "data".
    const std::optional<InstructionData> &instructionData() const { return m_instructionData; }

    // The duration the online test starts with: the stored "deauration", or "1" when there is none
    // (still loading, after a failure, an answer without "data").
    Q_INVOKABLE QString startDuration() const;

private:
    std::shared_ptr<FiguresCall> m_examInstructionData;
    std::optional<InstructionData> m_instructionData;
};

} // namespace zen::series

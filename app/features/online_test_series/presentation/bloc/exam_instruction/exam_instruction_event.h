/*
 * The single event of the instructions' state holder, kept in a variant; its request goes
 * unchanged to the call that fetches the figures.
 */
#pragma once
#include "features/online_test_series/data/models/exam_instruction.models.h"

#include <variant>

namespace zen::series::exam_instruction {

// Requests the test's key figures.
struct ExamInstructionevent {
    ExamInstructionRequestModel request;
    bool operator==(const ExamInstructionevent &) const = default;
};

using ExamInstructionEvent = std::variant<ExamInstructionevent>;

} // namespace zen::series::exam_instruction

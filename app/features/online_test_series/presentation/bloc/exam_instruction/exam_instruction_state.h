/*
 * The states of loading a test's instructions and the maps QML reads from them. Loaded keeps its
 * figures optional because an answer can succeed without carrying them, and the qmlFields overload
 * is chosen by the state's type.
 */
#pragma once
#include "features/online_test_series/data/models/exam_instruction.models.h"

#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::series::exam_instruction {

struct ExamInstructionInitial {
    bool operator==(const ExamInstructionInitial &) const = default;
};
struct ExamInstructionLoading {
    bool operator==(const ExamInstructionLoading &) const = default;
};
struct ExamInstructionLoaded {
    std::optional<InstructionData> data;
    bool operator==(const ExamInstructionLoaded &) const = default;
};
struct ExamInstructionError {
    QString message;
    bool operator==(const ExamInstructionError &) const = default;
};

// The three figures as shown: "0" where the answer has none.
inline QVariantMap qmlFields(const ExamInstructionLoaded &s)
{
    // Takes a pointer to a member so one rule serves the three fields. Without data, or with data
    // whose field is unset, it gives "0"; a field that is set, even to empty text, comes out as it
    // is.
    const auto shown = [&](std::optional<QString> InstructionData::*field) {
        return s.data ? (*s.data.*field).value_or(QStringLiteral("0")) : QStringLiteral("0");
    };
    return {{QStringLiteral("totalquestion"), shown(&InstructionData::totalquestion)},
            {QStringLiteral("deauration"), shown(&InstructionData::deauration)},
            {QStringLiteral("totalmarks"), shown(&InstructionData::totalmarks)}};
}
inline QVariantMap qmlFields(const ExamInstructionError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

using ExamInstructionState =
    std::variant<ExamInstructionInitial, ExamInstructionLoading, ExamInstructionLoaded, ExamInstructionError>;

} // namespace zen::series::exam_instruction

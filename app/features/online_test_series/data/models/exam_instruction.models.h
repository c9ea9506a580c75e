#pragma once
// A test's key figures ("startexam"): the request and its answer. Every field read as text must be
// a JSON string or null.
#include "core/json/json.h"

#include <optional>

namespace zen::series {

struct ExamInstructionRequestModel {
    // Always "series".
    QString type = QStringLiteral("series");
    QString quizId;
    QString userId;
    QString seriesId;

    // "type", "quiz_id", "user_id", "series_id".
    Json toJson() const;
    bool operator==(const ExamInstructionRequestModel &) const = default;
};

struct InstructionData {
    std::optional<QString> name;
    // The duration in minutes; the key is spelled so by the service.
    std::optional<QString> deauration;
    std::optional<QString> totalquestion;
    std::optional<QString> totalmarks;

    static InstructionData fromJson(const Json &json);
    // "name", "deauration", "totalquestion", "totalmarks".
    Json toJson() const;
    bool operator==(const InstructionData &) const = default;
};

struct ExamInstructionResponseModel {
    std::optional<InstructionData> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static ExamInstructionResponseModel fromJson(const Json &json);
    // "data" (null when absent), "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ExamInstructionResponseModel &) const = default;
};

} // namespace zen::series

#pragma once
// A question's progress during an attempt, kept by the online-test state holder.
namespace zen::series {

enum class QuestionStatus {
    answered,    // saved with "Save & Next"
    notAnswered, // seen and left without a saved answer, or cleared
    notVisited,  // not yet left through the footer
};

enum class ReviewStatus {
    marked, // flagged with "Review Later"
    notMarked,
};

} // namespace zen::series

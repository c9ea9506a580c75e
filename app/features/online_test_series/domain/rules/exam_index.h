#pragma once
// The numbering of a test's questions across its subjects: subjects in the test's order, questions
// in their order, 0 to N-1. `counts` are the question counts per subject, in subject order.
#include <QList>
#include <QString>

namespace zen::series {

struct SubjectCount {
    QString name;
    int count = 0;
};

// The sum of the counts.
int totalQuestions(const QList<SubjectCount> &counts);
// The global index of position `local` of subject `subject` (0-based): `local` plus the counts of
// the earlier subjects.
int globalIndex(const QList<SubjectCount> &counts, int subject, int local);
// The name of the subject that holds global index `index`; "" when the index lies outside 0..N-1.
QString subjectByIndex(int index, const QList<SubjectCount> &counts);
// The position of global index `index` inside its subject; 0 when it lies outside 0..N-1.
int localIndex(int index, const QList<SubjectCount> &counts);

} // namespace zen::series

/*
 * Converts between a question's place within its subject and its number in the whole test, by
 * running sums over the subject counts.
 */
#include "exam_index.h"

namespace zen::series {

int totalQuestions(const QList<SubjectCount> &counts)
{
    int total = 0;
    for (const SubjectCount &c : counts)
        total += c.count;
    return total;
}

int globalIndex(const QList<SubjectCount> &counts, int subject, int local)
{
    int offset = 0;
    for (int i = 0; i < subject && i < counts.size(); ++i)
        offset += counts[i].count;
    // With counts 10, 5 and 20, position 3 of subject 2 is 15 + 3 = 18.
    return offset + local;
}

QString subjectByIndex(int index, const QList<SubjectCount> &counts)
{
    if (index < 0)
        return {};
    int running = 0;
    for (const SubjectCount &c : counts) {
        running += c.count;
        // With counts 10 and 5, index 10 falls to the second subject; a subject with count 0 is
        // never chosen.
        if (index < running)
            return c.name;
    }
    return {};
}

int localIndex(int index, const QList<SubjectCount> &counts)
{
    if (index < 0)
        return 0;
    int before = 0;
    for (const SubjectCount &c : counts) {
        if (index < before + c.count)
            return index - before;
        before += c.count;
    }
    return 0;
}

} // namespace zen::series

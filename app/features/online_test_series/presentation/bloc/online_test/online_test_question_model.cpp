/*
 * Answers the views' reads of the question list straight from the bloc and keeps nothing itself
 * but the row count. A view hears of a change through reload() or one of the three change methods
 * and then calls data(), which asks the bloc at that moment. So the bloc has to store a new value
 * before it calls them, or the view would draw the old one again.
 */
#include "online_test_question_model.h"

#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"

namespace zen::series {

OnlineTestQuestionModel::OnlineTestQuestionModel(const OnlineTestBloc &bloc) : m_bloc(bloc)
{
}

int OnlineTestQuestionModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : m_rows;
}

QVariant OnlineTestQuestionModel::data(const QModelIndex &index, int role) const
{
    // The limit is the count of the last reload(), which is what the views were told, not the
    // bloc's present one.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int g = index.row();
    switch (role) {
    case NumberRole:
        return g + 1;
    case SubjectRole:
        return m_bloc.subjectOf(g);
    case LocalIndexRole:
        return m_bloc.localIndexOf(g);
    case QuestionIdRole:
        return m_bloc.questionIdAt(g);
    case QuestionTypeRole: {
        const QuestionData *q = m_bloc.questionData(g);
        return q ? q->questiontype.value_or(QString()) : QString();
    }
    case StatusRole:
        return m_bloc.statusAt(g);
    case ReviewRole:
        return m_bloc.reviewAt(g);
    case ProgressRole:
        return m_bloc.progressAt(g);
    case AnswerRole:
        return m_bloc.answerAt(g);
    case AnsweredRole:
        return !m_bloc.answerAt(g).isEmpty();
    case QuestionRole:
        return m_bloc.question(g);
    default:
        return {};
    }
}

QHash<int, QByteArray> OnlineTestQuestionModel::roleNames() const
{
    return {{NumberRole, "number"},         {SubjectRole, "subject"},           {LocalIndexRole, "localIndex"},
            {QuestionIdRole, "questionId"}, {QuestionTypeRole, "questionType"}, {StatusRole, "status"},
            {ReviewRole, "review"},         {ProgressRole, "progress"},         {AnswerRole, "answer"},
            {AnsweredRole, "answered"},     {QuestionRole, "question"}};
}

void OnlineTestQuestionModel::reload()
{
    beginResetModel();
    // The count may change only between the begin and end calls, because views drop their rows and
    // indexes there.
    m_rows = m_bloc.questionCount();
    endResetModel();
}

void OnlineTestQuestionModel::answerChanged(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    const QModelIndex i = index(row);
    // QuestionRole is left out because its map holds no answer.
    Q_EMIT dataChanged(i, i, {AnswerRole, AnsweredRole});
}

void OnlineTestQuestionModel::statusChanged(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    const QModelIndex i = index(row);
    // Progress combines status and review mark, so a change of either names ProgressRole as well.
    Q_EMIT dataChanged(i, i, {StatusRole, ProgressRole});
}

void OnlineTestQuestionModel::reviewChanged(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i, {ReviewRole, ProgressRole});
}

} // namespace zen::series

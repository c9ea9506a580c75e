#pragma once
// The questions of an attempt as a list model, one row per global index, for the test screen's
// pager and palette. Rows are read only when a view draws them, and a change of one question's
// answer, progress or review mark tells the views about that row alone, so a test of a thousand
// questions redraws one page and one palette number per action.
#include <QAbstractListModel>
#include <QQmlEngine>

namespace zen::series {

class OnlineTestBloc;

class OnlineTestQuestionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The questions of an OnlineTestBloc")

public:
    enum Role {
        NumberRole = Qt::UserRole + 1, // index + 1
        SubjectRole,
        LocalIndexRole,
        QuestionIdRole,
        QuestionTypeRole,
        StatusRole,   // OnlineTestBloc::Status
        ReviewRole,   // OnlineTestBloc::Review
        ProgressRole, // OnlineTestBloc::Progress
        AnswerRole,   // the answer list
        AnsweredRole, // the answer list is not empty
        QuestionRole, // OnlineTestBloc::question(index)
    };
    Q_ENUM(Role)

    explicit OnlineTestQuestionModel(const OnlineTestBloc &bloc);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Called by the holder.
    void reload();
    void answerChanged(int row);
    void statusChanged(int row);
    void reviewChanged(int row);

private:
    const OnlineTestBloc &m_bloc;
    int m_rows = 0;
};

} // namespace zen::series

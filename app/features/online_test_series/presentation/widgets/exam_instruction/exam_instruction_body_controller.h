#pragma once
// What the instructions' body does when it is made: read the cached user and ask for the test's
// figures, once.
#include "features/online_test_series/presentation/bloc/exam_instruction/exam_instruction_bloc.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace zen::series {

class ExamInstructionBodyController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(zen::series::ExamInstructionBloc *bloc READ bloc WRITE setBloc NOTIFY blocChanged REQUIRED)
    Q_PROPERTY(QString quizId MEMBER m_quizId NOTIFY idsChanged)
    Q_PROPERTY(QString seriesId MEMBER m_seriesId NOTIFY idsChanged)

public:
    using QObject::QObject;

    ExamInstructionBloc *bloc() const { return m_bloc; }
    void setBloc(ExamInstructionBloc *bloc);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void blocChanged();
    void idsChanged();

private:
    QPointer<ExamInstructionBloc> m_bloc;
    QString m_quizId = QStringLiteral("0");
    QString m_seriesId = QStringLiteral("0");
};

} // namespace zen::series

#pragma once
// The state holder of a category's study-module list: the grouping (type subject, "combo" from the
// start) and the latest successful list (data subject). A load that a newer one replaced is dropped
// when it answers, so the list and the state always belong to the latest tab.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/modules/domain/usecases/module_usecases.h"
#include "features/modules/presentation/bloc/modules/modules_event.h"
#include "features/modules/presentation/bloc/modules/modules_state.h"

#include <QQmlEngine>
#include <QVariantList>
#include <memory>

namespace zen::modules {

class ModulesBloc : public zen::BlocBase,
                    public zen::Bloc<ModulesBloc, modules_list::ModulesEvent, modules_list::ModulesState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The type subject's value.
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    // The data subject: whether a list arrived, and its rows (moduleRow maps).
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged)
    Q_PROPERTY(QVariantList modules READ modules NOTIFY dataChanged)

public:
    enum class Kind { ModulesInitial, Loading, Loaded, TypeChanged, Error };
    Q_ENUM(Kind)

    static inline const QString Combo = QStringLiteral("combo");
    static inline const QString TopicWise = QStringLiteral("indivisual");
    static inline const QString ProductType = QStringLiteral("support_notes");
    static inline const QString UnexpectedText = QStringLiteral("Unexpected error");

    explicit ModulesBloc(std::shared_ptr<GetSubModulesData> getSubModules, QObject *parent = nullptr);

    Q_INVOKABLE void loadData(const QString &catId) { add(modules_list::LoadData{catId}); }
    Q_INVOKABLE void changeType(const QString &type, const QString &catId)
    {
        add(modules_list::ChangeType{type, catId});
    }

    QString type() const { return typeSubject.valueOr(Combo); }
    bool hasData() const { return dataSubject.hasValue(); }
    QVariantList modules() const;

    ReplaySubject<QString> typeSubject;
    ReplaySubject<std::optional<SubModuleResponse>> dataSubject;

    // One module as the list and its detail read it: every field as text ("" when absent) under its
    // JSON key, and the record itself under "record" (the detail route's extra object).
    static QVariantMap moduleRow(const SubModuleData &module);

Q_SIGNALS:
    void typeChanged();
    void dataChanged();

protected:
    void onClose() override;

private:
    void onLoadData(const modules_list::LoadData &event);
    modules_list::ModulesState mapResult(const Result<SubModuleResponse> &result) const;

    std::shared_ptr<GetSubModulesData> m_getSubModules;
    quint64 m_latestLoad = 0;
};

} // namespace zen::modules

#pragma once
// The centres grid's state holder: loads the centre list once per visit.
#include "core/bloc/bloc.h"
#include "features/others/domain/usecases/others_usecases.h"
#include "features/others/presentation/bloc/reach_us/reach_us_event.h"
#include "features/others/presentation/bloc/reach_us/reach_us_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::others {

class ReachUsBloc : public zen::BlocBase,
                    public zen::Bloc<ReachUsBloc, reach_us::ReachUsEvent, reach_us::ReachUsState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The loaded cells (see qmlFields of ReachUsLoaded) and the error's text; empty otherwise.
    Q_PROPERTY(QVariantList centres READ centres NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { ReachUsInitial, ReachUsLoading, ReachUsLoaded, ReachUsError };
    Q_ENUM(Kind)

    explicit ReachUsBloc(std::shared_ptr<GetRechesData> get, QObject *parent = nullptr);

    Q_INVOKABLE void load() { add(reach_us::GetReachUsDataEvent{}); }

    QVariantList centres() const { return fields().value(QStringLiteral("centres")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    std::shared_ptr<GetRechesData> m_get;
    quint64 m_request = 0;
};

} // namespace zen::others

#pragma once
// The state holder of one about page: fetches the page by its id once per visit and shows its
// sections, or one fixed text for every kind of failure.
#include "core/bloc/bloc.h"
#include "features/about/domain/usecases/send_organisation_request.h"
#include "features/about/presentation/bloc/our_organization/our_organization_event.h"
#include "features/about/presentation/bloc/our_organization/our_organization_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::about {

class OurOrganizationBloc : public zen::BlocBase,
                            public zen::Bloc<OurOrganizationBloc, OurOrganizationEvent, OurOrganizationState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The current state's fields for the page's bindings: the sections of a loaded page, the text of
    // a failed one ("" and [] otherwise).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { OurOrganizationInitial, OurOrganizationLoading, OurOrganizationLoaded, OurOrganizationError };
    Q_ENUM(Kind)

    // What the page shows for a refusal, a status other than 200 and an escaped error alike.
    static inline const QString FailedText = QStringLiteral("Failed to fetch data");

    explicit OurOrganizationBloc(std::shared_ptr<SendOrganisationRequest> send, QObject *parent = nullptr);

    Q_INVOKABLE void fetchOrganizationData(const QString &id) { add(FetchOrganizationData{id}); }

    QVariantList sections() const { return fields().value(QStringLiteral("sections")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onFetchOrganizationData(const FetchOrganizationData &e);

    std::shared_ptr<SendOrganisationRequest> m_send;
};

} // namespace zen::about

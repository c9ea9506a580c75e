#include "our_organization_bloc.h"

namespace zen::about {

OurOrganizationBloc::OurOrganizationBloc(std::shared_ptr<SendOrganisationRequest> send, QObject *parent)
    : BlocBase(parent), Bloc(OurOrganizationInitial{}), m_send(std::move(send))
{
    on<FetchOrganizationData>([this](const FetchOrganizationData &e) { onFetchOrganizationData(e); });
}

void OurOrganizationBloc::onFetchOrganizationData(const FetchOrganizationData &e)
{
    emitState(OurOrganizationLoading{});
    await(m_send->call(OrganistionRequestModel{e.id}), [this](const Result<OrganistionResponseModel> &result) {
        // The repository and the shared rule have logged why; the page says the same for every cause.
        if (!result.hasValue()) {
            emitState(OurOrganizationError{FailedText});
            return;
        }
        emitState(OurOrganizationLoaded{result.value().data.value_or(QList<AboutData>{})});
    });
}

} // namespace zen::about

#pragma once
// The about pages' repository: one page's reply when its "Success" is true, else a failure.
#include "core/usecases/result.h"
#include "features/about/data/model/organistion_request_model.h"
#include "features/about/data/model/organistion_response_model.h"

#include <QCoroTask>

namespace zen::about {

class AboutRepository {
public:
    virtual ~AboutRepository() = default;
    // A status other than 200, or a "Success" that is not true: a ServerFailure (the reply's "Message"
    // or "Server Failure"), logged at error level. No connection, a time-out or an unreadable reply
    // come back as the escaped-error outcome.
    virtual QCoro::Task<Result<OrganistionResponseModel>> sendHelpRequest(OrganistionRequestModel body) = 0;
};

} // namespace zen::about

#pragma once
// The notifications repository: the reply when its "Success" is true, else a failure.
#include "core/usecases/result.h"
#include "features/notification/data/model/notifaction_request_model.h"
#include "features/notification/data/model/notifaction_response_model.h"

#include <QCoroTask>

namespace zen::notification {

class NotifictionRepository {
public:
    virtual ~NotifictionRepository() = default;
    // A status other than 200, or a "Success" that is not true: a ServerFailure (the reply's "Message"
    // or "Server Failure"), not logged. No connection, a time-out or an unreadable reply come back as
    // the escaped-error outcome.
    virtual QCoro::Task<Result<NotifictionResponseModel>> sendHelpRequest(NotifictionRequestModel body) = 0;
};

} // namespace zen::notification

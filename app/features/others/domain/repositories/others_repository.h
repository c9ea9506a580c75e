#pragma once
// The profile and support repository: each operation gives the answer when its "Success" is true,
// else a ServerFailure with the answer's "Message" ("Server Failure" without one). A profile update
// whose picture can't be read sends nothing and gives an UnreadableFileFailure. A lost connection,
// a time-out or an unreadable answer is the escaped-error outcome (for the update as well).
#include "core/usecases/result.h"
#include "features/others/data/models/profile.model.h"
#include "features/others/data/models/reach_us.response.model.h"
#include "features/others/data/models/support.model.h"

#include <QCoroTask>

namespace zen::others {

class OthersRepository {
public:
    virtual ~OthersRepository() = default;
    virtual QCoro::Task<Result<ProfilupdateResponseModel>> getprofileRequest(MyProfileRequestModel body) = 0;
    virtual QCoro::Task<Result<ProfilupdateResponseModel>> sendprofileupdateRequest(ProfilUpdateRequestModel body) = 0;
    virtual QCoro::Task<Result<UpdatepasswordResponseModel>> updatePassword(UpdatepasswordRequestModel body) = 0;
    virtual QCoro::Task<Result<HelpResponseModel>> sendHelpRequest(HelpRequestModel body) = 0;
    virtual QCoro::Task<Result<CenterModel>> getCenterData() = 0;
};

} // namespace zen::others

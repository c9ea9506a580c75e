/*
 * Generates a separate class for each alert operation, so that a holder can ask for exactly the
 * use case it needs by type. The macro fixes the reply, the parameter and the repository method,
 * and is undefined at the end so that it does not leak into including files.
 */
#pragma once
// The alert use cases; each forwards to one operation of the NewDownloadRepository. Those without
// input take this feature's own NoParams.
#include "core/usecases/usecase.h"
#include "features/new_download/domain/repositories/newdownload_repositoris.h"
#include "features/new_download/domain/usecases/no_params.h"

namespace zen::new_download {

// Type is the reply inside the Result, and Operation is a bare method name that the macro
// qualifies itself. GetJobsData, for example, takes an AlertDetailBody, calls
// &NewDownloadRepository::getJobs and gives a Result of AlertDetailResponse.
#define ZEN_ALERT_USE_CASE(Name, Type, Params, Operation)                                                              \
    class Name : public RepositoryUseCase<NewDownloadRepository, Type, Params, &NewDownloadRepository::Operation> {    \
    public:                                                                                                            \
        using RepositoryUseCase::RepositoryUseCase;                                                                    \
    };

ZEN_ALERT_USE_CASE(GetNewDownloadData, NewdownloadResponsemodel, NoParams, getDownloadData)
ZEN_ALERT_USE_CASE(GetJobCategoryData, AlertCategoryResponse, NoParams, getJobCategory)
ZEN_ALERT_USE_CASE(GetExamCategoryData, AlertCategoryResponse, NoParams, getExamCategory)
ZEN_ALERT_USE_CASE(GetInstituteCategoryData, AlertCategoryResponse, NoParams, getInstituteCategory)
ZEN_ALERT_USE_CASE(GetJobsData, AlertDetailResponse, AlertDetailBody, getJobs)
ZEN_ALERT_USE_CASE(GetExamsData, AlertDetailResponse, AlertDetailBody, getExams)
ZEN_ALERT_USE_CASE(GetInstitutesData, AlertDetailResponse, AlertDetailBody, getInstitutes)

#undef ZEN_ALERT_USE_CASE

} // namespace zen::new_download

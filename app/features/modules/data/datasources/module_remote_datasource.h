#pragma once
// The study-module endpoint of the service: the modules of one category ("get_studymaterial").
#include "core/network/http_client.h"
#include "features/modules/data/models/sub_module.body.h"
#include "features/modules/data/models/sub_module.response.h"

#include <QCoroTask>
#include <memory>

namespace zen::modules {

// Gives the decoded reply or throws (ServerException for a status other than 200, NetworkException,
// JsonDecodeError, JsonTypeError).
class ModuleRemoteDataSource {
public:
    virtual ~ModuleRemoteDataSource() = default;
    virtual QCoro::Task<SubModuleResponse> getSubModuleData(SubModuleBody body) = 0;
};

class ModuleRemoteDataSourceImpl : public ModuleRemoteDataSource {
public:
    explicit ModuleRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<SubModuleResponse> getSubModuleData(SubModuleBody body) override;

private:
    QCoro::Task<SubModuleResponse> _getSubModuleDataFromUrl(SubModuleBody body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::modules

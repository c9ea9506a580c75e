// The others area's shared test pieces: the repository over a given host, the seeded password.
#pragma once

#include "core/network/http_client.h"
#include "features/others/data/datasources/others_remote_datasource.h"
#include "features/others/data/repositories/others_repository_impl.h"

#include <QString>
#include <QUrl>
#include <memory>

namespace zen::test {

// The seeded student's password (the stand-in's seed), with the characters a form must encode.
inline const QString AshaPassword = QStringLiteral("Pass +&word 1");

inline std::shared_ptr<others::OthersRepository> repositoryAt(const QUrl &host, int timeoutMs)
{
    return std::make_shared<others::OthersRepositoryImpl>(
        std::make_shared<others::OthersRemoteDataSourceImpl>(std::make_shared<QtHttpClient>(host, timeoutMs)));
}

} // namespace zen::test

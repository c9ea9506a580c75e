/*
 * Implements TransactionRepository on top of a shared remote data source, and keeps no other state
 * between calls.
 */
#pragma once
#include "features/my_transaction/data/datasource/transaction.remote.datasource.h"
#include "features/my_transaction/domain/repositories/transaction_repository.h"

#include <memory>

namespace zen::transaction {

class TransactionRepositoryImpl : public TransactionRepository {
public:
    explicit TransactionRepositoryImpl(std::shared_ptr<TransactionRemoteDataSource> remote);

    QCoro::Task<Result<TransactionResponsemodel>> sendHelpRequest(TransactionRequestModel body) override;

private:
    // Dereferenced without a check on each request, so it must not be null.
    std::shared_ptr<TransactionRemoteDataSource> m_remote;
};

} // namespace zen::transaction

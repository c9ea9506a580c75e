/*
 * Ties the request type, the reply type and the repository operation together at compile time; the
 * class itself adds nothing but the inherited constructors.
 */
#pragma once
// Fetches the student's orders; forwards to TransactionRepository::sendHelpRequest.
#include "core/usecases/usecase.h"
#include "features/my_transaction/domain/repositories/transaction_repository.h"

namespace zen::transaction {

class SendTransactionRequest
    : public RepositoryUseCase<TransactionRepository, TransactionResponsemodel, TransactionRequestModel,
                               &TransactionRepository::sendHelpRequest> {
public:
    using RepositoryUseCase::RepositoryUseCase;
};

} // namespace zen::transaction

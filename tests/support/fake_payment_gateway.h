#pragma once
// A scripted payment gateway for tests: each start takes the next step of its script (answer later,
// answer at once, throw, hold until the test releases it, or answer and stay until the test lets it
// return) and records the transaction it was started with. Like the real one, it never answers a
// transaction whose context is gone, and it returns right after its answer unless told to stay.
#include "features/shared/payment/payment_gateway.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace zentest {

class FakePaymentGateway : public zen::payment::PaymentGateway {
public:
    using Transaction = zen::payment::PaymentTransaction;
    using Result = zen::payment::PaymentGatewayResult;

    struct Step {
        enum class Kind { Later, AtOnce, Throw, Hold, AnswerAndStay };
        Kind kind = Kind::Later;
        Result result;
        // Runs when the step is taken (e.g. records the transaction at the stand-in, as its
        // checkout's callback would).
        std::function<void(const Transaction &)> before;
    };

    static Step answer(QVariantMap fields, std::function<void(const Transaction &)> before = {})
    {
        return {Step::Kind::Later, Result(std::move(fields)), std::move(before)};
    }
    static Step error(QString code, QString message)
    {
        return {Step::Kind::Later, std::unexpected(zen::payment::PaymentPlatformError{code, message}), {}};
    }
    static Step atOnce(Result result) { return {Step::Kind::AtOnce, std::move(result), {}}; }
    static Step throwing() { return {Step::Kind::Throw, Result(QVariantMap()), {}}; }
    static Step hold() { return {Step::Kind::Hold, Result(QVariantMap()), {}}; }
    // Answers later, but returns only at returnNow() (as the web checkout waits for its callback page).
    static Step answerAndStay(QVariantMap fields, std::function<void(const Transaction &)> before = {})
    {
        return {Step::Kind::AnswerAndStay, Result(std::move(fields)), std::move(before)};
    }

    QList<Step> script;              // taken in order; once empty, every start is "cancelled"
    QList<Transaction> transactions; // the arguments of every start, in order
    QList<QPointer<QObject>> contexts;

    void startTransaction(const Transaction &transaction, QObject *context, Completion done, Returned returned) override
    {
        transactions.append(transaction);
        contexts.append(context);
        Step step =
            script.isEmpty() ? error(QStringLiteral("cancelled"), QStringLiteral("no more steps")) : script.takeFirst();
        if (step.before)
            step.before(transaction);
        switch (step.kind) {
        case Step::Kind::Throw:
            throw std::runtime_error("the gateway is not installed");
        case Step::Kind::AtOnce:
            done(std::move(step.result));
            returned();
            return;
        case Step::Kind::Hold:
            m_held = std::move(done);
            m_heldContext = context;
            m_returned = std::move(returned);
            return;
        case Step::Kind::Later:
            QTimer::singleShot(
                0, context, [done = std::move(done), returned = std::move(returned), result = std::move(step.result)] {
                    done(result);
                    returned();
                });
            return;
        case Step::Kind::AnswerAndStay:
            m_returned = std::move(returned);
            QTimer::singleShot(0, context, [done = std::move(done), result = std::move(step.result)] { done(result); });
            return;
        }
    }

    bool holding() const { return bool(m_held); }
    // An answered transaction that has not returned yet.
    bool staying() const { return !m_held && bool(m_returned); }
    // Lets the staying transaction return. False when none stays.
    bool returnNow()
    {
        auto returned = std::move(m_returned);
        m_returned = nullptr;
        if (!returned)
            return false;
        returned();
        return true;
    }

    // Answers the held transaction, unless its context is gone (or even then, to test a caller's own
    // guard). False when nothing was answered.
    bool release(Result result, bool evenWithoutContext = false)
    {
        auto done = std::move(m_held);
        m_held = nullptr;
        if (!done || (!m_heldContext && !evenWithoutContext))
            return false;
        done(std::move(result));
        returnNow();
        return true;
    }

private:
    Completion m_held;
    Returned m_returned;
    QPointer<QObject> m_heldContext;
};

} // namespace zentest

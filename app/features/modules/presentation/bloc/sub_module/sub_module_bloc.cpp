/*
 * Turns a press on the cart button into one cart request and its answer into a state. The press
 * handler emits Loading, fills the request from the event and the cached user, and sends it under
 * the shared one-time action. The answer passes through mapResult, which lets it count as added
 * only if it names a usable order.
 */
#include "sub_module_bloc.h"

#include "core/log/log.h"
#include "features/modules/presentation/bloc/modules/modules_bloc.h"
#include "features/shared/payment/payment_handoff.h"

namespace zen::modules {

SubModuleBloc::SubModuleBloc(std::shared_ptr<classroom::AddCourseToCart> addToCart, std::optional<auth::UserModel> user,
                             QObject *parent)
    : BlocBase(parent), Bloc(sub_module::SubModuleInitial{}), m_addToCart(std::move(addToCart)), m_user(std::move(user))
{
    onPress<sub_module::AddToCart>(m_cartOrder, [this](const sub_module::AddToCart &e) {
        emitState(sub_module::Loading{});
        classroom::AddToCartBody body;
        body.studyMaterialId = e.moduleId;
        // A missing user and a user without an id are both sent as "0".
        body.userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
        body.catId = e.catId;
        // The discount price is not sent: the amount paid is worked out at the checkout.
        body.price = e.price;
        body.productType = ProductType;
        // The sending lambda borrows the local body and moves it out, so it must run once at most
        // and before this handler returns.
        sendOnce(
            m_cartOrder, [&] { return m_addToCart->call(std::move(body)); },
            [this](const Result<classroom::AddToCartResponse> &result) {
                sub_module::SubModuleState next = mapResult(result);
                // The order's address form opens over the screen.
                if (std::holds_alternative<sub_module::AddedToCart>(next))
                    holdBusy(m_cartOrder, ScreenStepMs);
                emitState(std::move(next));
            });
    });
}

sub_module::SubModuleState SubModuleBloc::mapResult(const Result<classroom::AddToCartResponse> &result) const
{
    if (!result.hasValue()) {
        if (result.isEscaped())
            qCCritical(lcState).noquote() << "SubModuleBloc: the cart request failed:" << result.escaped().message;
        return sub_module::Error{payment::PaymentHandOff::failureText(result.failureOrEscaped())};
    }
    const auto &data = result.value().data;
    // A successful request is still an error here without a positive order id: 0 or an absent id
    // gives "Server Failure", 41 gives AddedToCart.
    if (!data || !data->orderId || *data->orderId <= 0) {
        qCCritical(lcState).noquote() << "SubModuleBloc: the cart's answer names no order:"
                                      << result.value().toString();
        return sub_module::Error{QStringLiteral("Server Failure")};
    }
    return sub_module::AddedToCart{result.value()};
}

QVariantMap SubModuleBloc::moduleFields(const SubModuleData &module)
{
    return ModulesBloc::moduleRow(module);
}

} // namespace zen::modules

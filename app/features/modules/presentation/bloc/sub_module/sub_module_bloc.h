#pragma once
// The state holder of a study module's detail: puts the module into the service's cart for the
// signed-in student (read once, when the holder is made). The cart's answer leads on only with a
// positive order id: a payment for no order is never started. "Buy Now" makes one cart order at a
// time: a press while one is in flight sends nothing.
#include "core/bloc/bloc.h"
#include "features/auth/data/models/user_model.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/modules/data/models/sub_module.response.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_event.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_state.h"

#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen::modules {

class SubModuleBloc : public zen::BlocBase,
                      public zen::Bloc<SubModuleBloc, sub_module::SubModuleEvent, sub_module::SubModuleState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

public:
    enum class Kind { SubModuleInitial, Loading, AddedToCart, Error };
    Q_ENUM(Kind)

    static inline const QString ProductType = QStringLiteral("study_material");

    // `user`: the cached user when the holder is made (none: nobody, or a damaged entry).
    SubModuleBloc(std::shared_ptr<classroom::AddCourseToCart> addToCart, std::optional<auth::UserModel> user,
                  QObject *parent = nullptr);

    Q_INVOKABLE void addToCart(const QString &catId, const QString &moduleId, const QString &unused,
                               const QString &price, const QString &discountPrice)
    {
        add(sub_module::AddToCart{catId, moduleId, unused, price, discountPrice});
    }

    // What the detail shows of its module (see ModulesBloc::moduleRow).
    Q_INVOKABLE static QVariantMap moduleFields(const zen::modules::SubModuleData &module);

private:
    sub_module::SubModuleState mapResult(const Result<classroom::AddToCartResponse> &result) const;

    std::shared_ptr<classroom::AddCourseToCart> m_addToCart;
    std::optional<auth::UserModel> m_user;
    OneTimeAction m_cartOrder;
};

} // namespace zen::modules

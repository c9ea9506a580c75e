/*
 * Loads a category's modules and publishes the outcome twice: as a state, and on success also as a
 * new value of the data subject. A change of type updates the type subject and then queues a load,
 * which reads the grouping from that subject. Loads are numbered so that just the newest one may
 * publish its answer.
 */
#include "modules_bloc.h"

#include "core/log/log.h"

namespace zen::modules {

ModulesBloc::ModulesBloc(std::shared_ptr<GetSubModulesData> getSubModules, QObject *parent)
    : BlocBase(parent), Bloc(modules_list::ModulesInitial{}), m_getSubModules(std::move(getSubModules))
{
    // Connected before the first add below, so the initial type is announced through the same path
    // as later ones.
    connect(&typeSubject, &SubjectSignals::changed, this, &ModulesBloc::typeChanged);
    connect(&dataSubject, &SubjectSignals::changed, this, &ModulesBloc::dataChanged);
    typeSubject.add(Combo);
    on<modules_list::ChangeType>([this](const modules_list::ChangeType &e) {
        // The subject must change before the load is added, because onLoadData takes the grouping
        // from it and not from the event.
        typeSubject.add(e.type);
        emitState(modules_list::TypeChanged{});
        add(modules_list::LoadData{e.catId});
    });
    on<modules_list::LoadData>([this](const modules_list::LoadData &e) { onLoadData(e); });
}

void ModulesBloc::onLoadData(const modules_list::LoadData &event)
{
    emitState(modules_list::Loading{});
    // The callback keeps its own copy of this number. If load 2 starts while load 1 is pending,
    // answer 1 finds 1 != 2 and is dropped, leaving the state to load 2.
    const quint64 load = ++m_latestLoad;
    SubModuleBody body{event.catId, typeSubject.valueOr(Combo), ProductType};
    await(m_getSubModules->call(std::move(body)), [this, load](const Result<SubModuleResponse> &result) {
        if (load != m_latestLoad) {
            qCDebug(lcState) << "ModulesBloc: the answer of a replaced load is dropped";
            return;
        }
        // The list goes out before the Loaded state, so whoever reacts to that state already reads
        // the new rows. A failed load leaves the previous list in place.
        if (result.hasValue())
            dataSubject.add(result.value());
        emitState(mapResult(result));
    });
}

modules_list::ModulesState ModulesBloc::mapResult(const Result<SubModuleResponse> &result) const
{
    if (result.hasValue())
        return modules_list::Loaded{result.value()};
    if (result.isFailure()) {
        // Server and cache failures show their own message; other kinds are logged and shown as
        // the general text.
        const Failure &f = result.failure();
        if (f.kind() == Failure::Kind::Server || f.kind() == Failure::Kind::Cache)
            return modules_list::Error{f.message()};
        qCCritical(lcState).noquote() << "ModulesBloc: the load failed:" << f.message();
        return modules_list::Error{UnexpectedText};
    }
    qCCritical(lcState).noquote() << "ModulesBloc: the load failed:" << result.escaped().message;
    return modules_list::Error{UnexpectedText};
}

QVariantList ModulesBloc::modules() const
{
    QVariantList out;
    const auto &value = dataSubject.value();
    // Three separate gaps give an empty list: nothing published yet, an empty optional published,
    // or a response without data.
    if (!value || !*value || !(*value)->data)
        return out;
    for (const SubModuleData &m : *(*value)->data)
        out << moduleRow(m);
    return out;
}

QVariantMap ModulesBloc::moduleRow(const SubModuleData &m)
{
    const auto t = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    return {
        {QStringLiteral("id"), t(m.id)},
        {QStringLiteral("cat_id"), t(m.catId)},
        {QStringLiteral("producttitle"), t(m.producttitle)},
        {QStringLiteral("productdescription"), t(m.productdescription)},
        {QStringLiteral("image"), t(m.image)},
        {QStringLiteral("price"), t(m.price)},
        {QStringLiteral("discountprice"), t(m.discountprice)},
        {QStringLiteral("isbn_no"), t(m.isbnNo)},
        {QStringLiteral("delivery_charge"), t(m.deliveryCharge)},
        {QStringLiteral("record"), QVariant::fromValue(m)},
    };
}

void ModulesBloc::onClose()
{
    // Both subjects belong to this holder, so they are closed along with it.
    typeSubject.close();
    dataSubject.close();
}

} // namespace zen::modules

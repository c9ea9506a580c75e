/*
 * Defines the steps of a list load as comparable values, and what QML may read from the two that
 * carry data.
 */
#pragma once
// The states of the study-module list. The list itself travels in the holder's data subject.
#include "features/modules/data/models/sub_module.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::modules::modules_list {

struct ModulesInitial {
    bool operator==(const ModulesInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct Loaded {
    SubModuleResponse response;
    bool operator==(const Loaded &) const = default;
};
// A passing state: the holder emits it on a change of grouping and then queues the load that leads
// to Loading.
struct TypeChanged {
    bool operator==(const TypeChanged &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using ModulesState = std::variant<ModulesInitial, Loading, Loaded, TypeChanged, Error>;

// Exposes just the number of modules; the rows come from ModulesBloc::modules. An absent list
// counts as 0, the same as an empty one.
inline QVariantMap qmlFields(const Loaded &s)
{
    return {{QStringLiteral("count"), s.response.data ? s.response.data->size() : 0}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::modules::modules_list

/*
 * Stores type-erased entries by type and resolves them on lookup, throwing ServiceLocatorError for
 * a second registration of a type or a lookup of a missing one.
 */
#include "service_locator.h"

#include <cstdlib>
#include <cxxabi.h>

namespace zen {

ServiceLocator sl;

QString demangledTypeName(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString out = status == 0 && name ? QString::fromUtf8(name) : QString::fromLatin1(type.name());
    // The demangler allocates its result with malloc, so it is released with free(), which also
    // accepts the null of a failed call.
    std::free(name);
    return out;
}

void ServiceLocator::add(const std::type_info &type, Entry entry)
{
    const auto [it, inserted] = m_entries.try_emplace(std::type_index(type), std::move(entry));
    if (!inserted)
        throw ServiceLocatorError("ServiceLocator: " + demangledTypeName(type).toStdString() +
                                  " is already registered");
}

std::shared_ptr<void> ServiceLocator::lookup(const std::type_info &type)
{
    const auto it = m_entries.find(std::type_index(type));
    if (it == m_entries.end())
        throw ServiceLocatorError("ServiceLocator: " + demangledTypeName(type).toStdString() +
                                  " is not registered; register it in init() before looking it up");
    Entry &e = it->second;
    if (e.kind == Kind::Factory)
        return e.recipe();
    // The recipe runs only while no instance is held; registerInstance() supplies an instance and
    // leaves the recipe empty.
    if (!e.instance)
        e.instance = e.recipe();
    return e.instance;
}

} // namespace zen

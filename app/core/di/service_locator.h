#pragma once
// The service locator: every service of the process is registered here once by `init` and looked up
// by type. A factory makes a new instance per lookup; a lazy singleton is made at its first lookup and
// shared from then on.
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace zen {

class ServiceLocatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

QString demangledTypeName(const std::type_info &type);

class ServiceLocator {
public:
    template <typename T>
    using Recipe = std::function<std::shared_ptr<T>()>;

    template <typename T>
    void registerFactory(Recipe<T> recipe)
    {
        add(typeid(T), Entry{Kind::Factory, [recipe] { return std::shared_ptr<void>(recipe()); }, nullptr});
    }

    template <typename T>
    void registerLazySingleton(Recipe<T> recipe)
    {
        add(typeid(T), Entry{Kind::LazySingleton, [recipe] { return std::shared_ptr<void>(recipe()); }, nullptr});
    }

    // An instance that already exists (the opened preferences store).
    template <typename T>
    void registerInstance(std::shared_ptr<T> instance)
    {
        add(typeid(T), Entry{Kind::LazySingleton, nullptr, std::shared_ptr<void>(std::move(instance))});
    }

    template <typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(lookup(typeid(T)));
    }

    template <typename T>
    bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    // Drops every registration and instance; for tests, which fill a fresh locator per case.
    void reset() { m_entries.clear(); }

private:
    enum class Kind { Factory, LazySingleton };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> recipe;
        std::shared_ptr<void> instance;
    };

    void add(const std::type_info &type, Entry entry);
    std::shared_ptr<void> lookup(const std::type_info &type);

    std::unordered_map<std::type_index, Entry> m_entries;
};

// The process-wide locator.
extern ServiceLocator sl;

} // namespace zen

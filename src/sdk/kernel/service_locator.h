#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace kernel {

// A free-standing registry from type to one object of that type.
class ServiceLocator {
public:
    // Adds or replaces the entry for T.
    template <class T>
    static void Register(std::shared_ptr<T> instance) {
        Entries()[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(instance));
    }
    // The entry for T; nullptr when there is none.
    template <class T>
    static T* Resolve() {
        auto& entries = Entries();
        auto it = entries.find(std::type_index(typeid(T)));
        if (it == entries.end()) return nullptr;
        return static_cast<T*>(it->second.get());
    }
    static void Reset() { Entries().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Entries() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> entries;
        return entries;
    }
};

}  // namespace kernel

#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

// The type a service is registered under. A key made with Of<K>() also
// knows whether another type derives from K, which the loose lookup needs.
struct ServiceType {
    std::type_index index;
    // Runs `thrower` (which throws a T*) and says whether a K* catches it,
    // i.e. whether T is K or derives from it. Empty for keys made from a
    // runtime type only.
    std::function<bool(const std::function<void()>& thrower)> accepts;

    explicit ServiceType(const std::type_info& info) : index(info) {}

    template <class K>
    static ServiceType Of() {
        ServiceType t(typeid(K));
        t.accepts = [](const std::function<void()>& thrower) {
            try {
                thrower();
            } catch (K*) {
                return true;
            } catch (...) {
                return false;
            }
            return false;
        };
        return t;
    }

    // True when a value of type T may be used as this key's type.
    template <class T>
    bool IsAssignableFrom() const {
        if (index == std::type_index(typeid(T))) return true;
        if (!accepts) return false;
        return accepts([] { throw static_cast<T*>(nullptr); });
    }

    // Fully qualified and short names, as the developer log shows them.
    std::string FullName() const;
    std::string Name() const;

    bool operator==(const ServiceType& other) const { return index == other.index; }
};

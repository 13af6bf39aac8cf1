#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace kernel {

// The type a service is registered under.
struct ServiceType {
    std::type_index index;

    explicit ServiceType(const std::type_info& info) : index(info) {}

    template <class K>
    static ServiceType Of() {
        return ServiceType(typeid(K));
    }

    // Fully qualified and short names, as the developer log shows them.
    std::string FullName() const;
    std::string Name() const;

    bool operator==(const ServiceType& other) const { return index == other.index; }
};

}  // namespace kernel

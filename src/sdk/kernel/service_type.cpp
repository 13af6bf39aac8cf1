/*
 * Derives readable type names for logging from the compiler's mangled ones.
 */
#include "sdk/kernel/service_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kernel {

std::string ServiceType::FullName() const {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(index.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) return demangled.get();
    return index.name();
}

std::string ServiceType::Name() const {
    const std::string full = FullName();
    // Cuts after the last separator: kernel::Kernel gives Kernel.
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace kernel

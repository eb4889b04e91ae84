#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

// The demangled, fully qualified name of a type ("game::Foo<int>").
inline std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The unqualified name of a type ("Foo" for "game::Foo<int>" gives "Foo<int>"), as messages
// about a type show it.
inline std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // Drop namespaces before the template arguments, if any.
    const std::size_t templateStart = full.find('<');
    const std::size_t lastScope = full.rfind("::", templateStart);
    return lastScope == std::string::npos ? full : full.substr(lastScope + 2);
}

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Engine

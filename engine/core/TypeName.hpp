#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

// The unqualified name of a type ("Foo" for "game::Foo<int>" gives "Foo<int>"), as messages
// about a type show it.
template <class T>
std::string ShortTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
    // Drop namespaces before the template arguments, if any.
    const std::size_t templateStart = full.find('<');
    const std::size_t lastScope = full.rfind("::", templateStart);
    return lastScope == std::string::npos ? full : full.substr(lastScope + 2);
}

}  // namespace Engine

/*
 * Turns compiler type names into readable ones, falling back to the raw name when demangling
 * fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    const std::size_t template_start = name.find('<');
    // Searching back from '<' skips colons in template arguments: game::Pool<ui::Item> gives
    // Pool<ui::Item>.
    const std::size_t colon = name.rfind("::", template_start);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine

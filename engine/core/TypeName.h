#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Readable name of a type ("game::Player"), for messages.
std::string TypeName(const std::type_info& type);

/// The class name without namespaces ("Player").
std::string ShortTypeName(const std::type_info& type);

} // namespace engine

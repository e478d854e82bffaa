#pragma once

#include "data/TypeConverter.h"
#include "engine/core/Errors.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// The public fields of a table model by column name: each name maps to a setter that converts a
/// cell with `TypeConverter::DOConvert` for the field's type. Names are exact and case-sensitive.
template <typename Model> class CSVModelFields {
public:
    using Setter = void (*)(Model&, std::string_view);

    /// Publishes the field `Member` under `name`.
    template <auto Member> CSVModelFields& Field(std::string name) {
        fields.emplace_back(std::move(name), &Assign<Member>);
        return *this;
    }

    /// The setter of the field called `name`, or null when the model has no such field.
    Setter Find(std::string_view name) const {
        for (const auto& [fieldName, setter] : fields) {
            if (fieldName == name) {
                return setter;
            }
        }
        return nullptr;
    }

private:
    template <typename> struct MemberType;
    template <typename Value> struct MemberType<Value Model::*> { using Type = Value; };

    template <auto Member> static void Assign(Model& model, std::string_view text) {
        using Value = typename MemberType<decltype(Member)>::Type;
        if constexpr (TypeConverter::IsCellType<Value>) {
            model.*Member = TypeConverter::DOConvert<Value>(text);
        } else {
            // A cell of any other type would arrive as text, which such a field cannot hold.
            throw engine::ArgumentError("A text cell cannot be assigned to a field of this type.", "value");
        }
    }

    std::vector<std::pair<std::string, Setter>> fields;
};

} // namespace game

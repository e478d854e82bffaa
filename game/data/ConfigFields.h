#pragma once

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// A field of a configuration asset: its name there and the member of `Config` it fills.
template <typename Config, typename Member> struct ConfigField {
    const char* name;
    Member Config::*member;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <typename Config, typename Member>
ConfigField(const char*, Member Config::*) -> ConfigField<Config, Member>;

/// Reads the fields of a configuration asset: a missing field keeps its default, a field of the wrong type
/// fails with `FormatError` naming the asset and the field (never its value, which may be a secret).
class ConfigFields {
public:
    ConfigFields(const nlohmann::json& asset, std::string assetName)
        : asset(asset), assetName(std::move(assetName)) {
        if (!asset.is_object()) {
            throw engine::FormatError("Configuration " + this->assetName + " is not a JSON object");
        }
    }

    /// A `Config` with each of `fields` read from `asset`, named after `Config` in errors; the other members
    /// keep their defaults.
    template <typename Config, typename... Members>
    static Config Parse(const nlohmann::json& asset, ConfigField<Config, Members>... fields) {
        const ConfigFields reader(asset, engine::ShortTypeName(typeid(Config)));
        Config config;
        (reader.Read(fields.name, config.*fields.member), ...);
        return config;
    }

    void Read(const char* field, std::string& out) const {
        if (const nlohmann::json* value = Find(field)) {
            Expect(value->is_string(), field, "a text");
            out = value->get<std::string>();
        }
    }

    void Read(const char* field, std::vector<std::string>& out) const {
        if (const nlohmann::json* value = Find(field)) {
            Expect(value->is_array(), field, "an array of texts");
            out.clear();
            for (const nlohmann::json& element : *value) {
                Expect(element.is_string(), field, "an array of texts");
                out.push_back(element.get<std::string>());
            }
        }
    }

    template <typename Int> void Read(const char* field, Int& out) const {
        if (const nlohmann::json* value = Find(field)) {
            Expect(value->is_number_integer(), field, "an integer");
            const auto number = value->get<std::int64_t>();
            Expect(number >= std::numeric_limits<Int>::min() && number <= std::numeric_limits<Int>::max(),
                   field, "an integer in range");
            out = static_cast<Int>(number);
        }
    }

private:
    const nlohmann::json* Find(const char* field) const {
        auto found = asset.find(field);
        return found == asset.end() ? nullptr : &*found;
    }

    void Expect(bool ok, const char* field, const char* what) const {
        if (!ok) {
            throw engine::FormatError("Configuration " + assetName + ": " + field + " must be " + what);
        }
    }

    const nlohmann::json& asset;
    std::string assetName;
};

} // namespace game

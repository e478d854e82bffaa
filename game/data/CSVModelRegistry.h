#pragma once

#include <string>
#include <typeindex>

namespace game {

/// Table model types by their registered names ("Data.AutoCSV.BalloonsCSVAutoModel", ...).
/// The five game models are registered from the start; tests and tools may add their own.
class CSVModelRegistry {
public:
    /// Registers `Model` under `typeName`, replacing an earlier registration of the name.
    template <typename Model> static void Register(const std::string& typeName) {
        Add(typeName, typeid(Model));
    }

    /// Checks that `typeName` names the type `Model`; `ArgumentError` when it is not registered
    /// or names another model.
    template <typename Model> static void Require(const std::string& typeName) {
        Check(typeName, typeid(Model));
    }

private:
    static void Add(const std::string& typeName, std::type_index type);
    static void Check(const std::string& typeName, std::type_index type);
};

} // namespace game

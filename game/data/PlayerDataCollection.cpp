/*
 * Vets a stored best score by running the very conversion that reads it and discarding the result,
 * so an unreadable score surfaces as a `FormatError` with the reason.
 */
#include "data/PlayerDataCollection.h"

#include "data/TypeConverter.h"
#include "engine/core/Errors.h"
#include "kit/BigNumber.h"

namespace game {

void PlayerDataCollection::CheckStoredValue(const std::string& key, const nlohmann::ordered_json& value) {
    if (key != BestScoreKey) {
        return;
    }
    // A list or object would otherwise convert to a default string, hiding its real kind.
    if (value.is_structured()) {
        throw engine::FormatError("is a list or an object, not a score");
    }
    try {
        // As `MissionDataManager::BestScore` reads it.
        (void)BigNumber(TypeConverter::DOConvert<std::string>(nlohmann::json(value)));
    } catch (const engine::Error& error) {
        throw engine::FormatError(std::string("is not a score: ") + error.what());
    }
}

} // namespace game

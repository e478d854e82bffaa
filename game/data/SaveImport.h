#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Largest save import read: far above any real save, well below what the store or the JSON library mind.
inline constexpr std::size_t MaxSaveImportBytes = 4u << 20;

/// Storage names of every collection the game keeps, in the order they are listed.
std::vector<std::string> SavedCollectionNames();

/// Checks a save import (one JSON object of collections by storage name, as the tool's export writes it)
/// without touching the store: its size, nesting and numbers, that every name is a kept collection and
/// that each collection holds the models its class reads. Returns (storage name, stored text) pairs ready
/// to store; throws `FormatError` naming `what` and the collection at fault.
std::vector<std::pair<std::string, std::string>> DecodeSaveImport(std::string_view text,
                                                                  const std::string& what);

} // namespace game

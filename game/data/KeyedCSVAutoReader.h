#pragma once

#include "data/BaseAutoCSVReader.h"

#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

/// Loads the table at `T::Path` into a list in file order and a dictionary by the member `Key`;
/// a later row with the same key wins. The table readers are this with their own names.
template <typename T, auto Key> class KeyedCSVAutoReader : public BaseAutoCSVReader<T> {
public:
    using KeyType = std::remove_cvref_t<decltype(std::declval<const T&>().*Key)>;

    /// Loads the table at once.
    KeyedCSVAutoReader() { LoadData(); }
    // The named readers refer to these members, so a copy would read the original's.
    KeyedCSVAutoReader(const KeyedCSVAutoReader&) = delete;
    KeyedCSVAutoReader& operator=(const KeyedCSVAutoReader&) = delete;

    /// (Re)loads the list and the dictionary from the table.
    void LoadData() {
        List = this->RealLoadConfig(T::TypeName, T::Path);
        Dic.clear();
        for (const T& model : List) {
            Dic.insert_or_assign(model.*Key, model);
        }
    }

    std::vector<T> List;
    std::map<KeyType, T> Dic;
};

} // namespace game

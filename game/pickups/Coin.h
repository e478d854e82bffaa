#pragma once

#include "pickups/Pickable.h"

namespace game {

/// The coin a popped balloon drops (pickable id 101); it goes back to the coin pool of `OCPickables`.
class Coin : public engine::Cloneable<Coin, Pickable> {
public:
    /// The pickable id of coins.
    static constexpr std::int32_t Id = 101;

    void ReturnToPool() override;
};

} // namespace game

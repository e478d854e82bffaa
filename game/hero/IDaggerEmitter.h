#pragma once

namespace game {

/// What throws the hero's fan of daggers; the hero's weapon emitter implements it.
class IDaggerEmitter {
public:
    virtual ~IDaggerEmitter() = default;
    /// Throws one fan of daggers in the hero's facing direction.
    virtual void EmitDagger() = 0;
};

} // namespace game

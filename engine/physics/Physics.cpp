/*
 * Ties static physics calls to the current host's own world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Host.h"

namespace engine {

PhysicsWorld& Physics::World() {
    return PhysicsWorld::Of(Host::Current());
}

} // namespace engine

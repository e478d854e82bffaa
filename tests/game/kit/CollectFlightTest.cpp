#include "kit/CollectFlight.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

namespace game {
namespace {

template <typename Vec> struct Flight : CollectFlight<Vec> {
    Flight() : CollectFlight<Vec>(2.0f) {}
    using CollectFlight<Vec>::EjectionVector;
    using CollectFlight<Vec>::Eject;
    using CollectFlight<Vec>::Attract;
};

// The world's flight and the canvas's flight are the same template.
template <typename Vec> class CollectFlightTest : public testing::Test {};
using Spaces = testing::Types<glm::vec2, glm::vec3>;
TYPED_TEST_SUITE(CollectFlightTest, Spaces);

TYPED_TEST(CollectFlightTest, EjectionLosesItsDampingShareOverThePhaseAndDriftsWithGravity) {
    using Vec = TypeParam;
    Flight<Vec> flight;
    flight._EjectionDamping = 0.5f;
    // Unequal phases: the ejection's progress runs over its own time.
    flight._EjectionTime = 2.0f;
    flight._AttractionTime = 1.0f;
    flight._EjectionVectorScale = Vec(3.0f);
    flight._EjectionGravity = Vec(0.0f);
    flight._EjectionGravity.y = -1.0f;
    typename Flight<Vec>::ParticleLifetimeData data;
    data.SpeedVector = flight.EjectionVector(glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.SpeedVector.x, 3.0f);

    Vec position(0.0f);
    position = flight.Eject(data, position, 0.5f);
    EXPECT_FLOAT_EQ(data.DampingProgress, 0.25f);
    EXPECT_FLOAT_EQ(position.x, 3.0f * 2.0f * 0.5f * (1.0f - 0.125f));
    EXPECT_FLOAT_EQ(position.y, -0.5f);
    position = flight.Eject(data, Vec(0.0f), 2.0f); // past the phase's end: progress holds at 1
    EXPECT_FLOAT_EQ(data.EjectionLT, 2.5f);
    EXPECT_FLOAT_EQ(data.DampingProgress, 1.0f);
    EXPECT_FLOAT_EQ(position.x, 3.0f * 2.0f * 2.0f * 0.5f);
}

TYPED_TEST(CollectFlightTest, AttractionMovesAtTheCurvesSpeedAndStopsAtTheTarget) {
    using Vec = TypeParam;
    Flight<Vec> flight;
    flight._AttractionSpeed = 4.0f;
    flight._AttractionTime = 2.0f;
    flight._AttractionCurve = AttractionCurve({{0.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}});
    typename Flight<Vec>::ParticleLifetimeData data;
    Vec target(0.0f);
    target.x = 3.0f;
    // Half of 4 units per second for a quarter second: half a unit along the way.
    Vec position = flight.Attract(data, Vec(0.0f), target, 0.25f);
    EXPECT_FLOAT_EQ(data.AttractionLT, 0.25f);
    EXPECT_FLOAT_EQ(position.x, 0.5f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    position = flight.Attract(data, position, target, 10.0f);
    EXPECT_EQ(position, target) << "a reach beyond the target ends on it";
    EXPECT_EQ(flight.Attract(data, target, target, 0.25f), target);
}

} // namespace
} // namespace game

/*
 * Plays reward icons from a start point to a counter on a test canvas and checks how a reward is
 * split, where and when icons fly, and that each share is reported once. The first fixture builds
 * the animator and collects its reports in a list; the second derives from it and puts a currency
 * receiver on the counter. Tests start a ring, step the host at 45 frames a second, then compare
 * the reports, the icons in flight and the pool's counts.
 */
#include "engine/ui/UiTestScene.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "views/Collect2DAnim.h"
#include "views/CurrencyItemReceiver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

using testsupport::UiTestScene;

/// A canvas with an animator over it, a coin icon template and a counter at the top left.
class Collect2DAnimTest : public testing::Test {
protected:
    // Initialisers run in declaration order, so the scene, canvas and counter must stay above the
    // animator that uses them. The list of arrivals is built after MakeAnim has run, so nothing
    // may arrive during that call.
    UiTestScene ui;
    engine::Canvas& canvas = ui.AddCanvas("Canvas", 0);
    engine::RectTransform& counter = ui.AddRect("Counter", canvas, {0.0f, 1.0f}, {200, 80}, {150, -60});
    Collect2DAnim& anim = MakeAnim();
    std::vector<Collect2DPayload> arrivals;

    Collect2DAnim& MakeAnim() {
        engine::RectTransform& area = ui.AddRect("Collect", canvas, {0.5f, 0.5f}, {0, 0});
        // Stretched over the canvas, the animator has its own position at the canvas centre, which
        // is where a ring without a start point begins.
        area.Stretch();
        auto& result = area.GetSceneObject().AddComponent<Collect2DAnim>();
        engine::RectTransform& coin = ui.AddRect("Coin", canvas, {0.5f, 0.5f}, {64, 64});
        coin.GetSceneObject().AddComponent<engine::UiImage>();
        coin.GetSceneObject().AddComponent<Collect2DAnimParticle>();
        // The template itself stays hidden; the icons that fly are taken from the pool.
        coin.GetSceneObject().SetActive(false);
        result._Template = &coin.GetSceneObject();
        result._EndpointTransform = &counter.GetTransform();
        // The listener captures the fixture and stores each share as it lands, so a test can check
        // both amounts and count.
        result.OnItemAdded([this](const Collect2DPayload& payload) { arrivals.push_back(payload); });
        ui.host.Step(1); // lays the canvas out
        return result;
    }

    /// Steps until every icon has arrived or `seconds` have passed; returns the frames stepped.
    int RunFor(float seconds) {
        int frames = 0;
        // 45 frames make a second: RunFor(3.0f) stops after 135 frames at the latest, so an icon
        // that never lands fails a check instead of hanging the test.
        while (anim.IsPlaying() && frames < static_cast<int>(seconds * 45.0f)) {
            ui.host.Step(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Collect2DAnimTest, SharesAddUpToTheRewardInEveryUnitKind) {
    // One reward and how it should be split. Empty shares mean that only the number of arrivals
    // and their sum are checked.
    struct Case {
        Collect2DUnitType type;
        Collect2DQuickUnitSplit split;
        Collect2DPayload reward;
        int icons;
        std::vector<Collect2DPayload> shares;
    };
    using enum Collect2DQuickUnitSplit;
    // Whole numbers divide towards zero and the last icon takes the rest: 10 over 3 is 3, 3, 4,
    // and -7 over 2 is -3, -4. With AlwaysAverage the rest is lost, so 10 over 3 pays out only 9.
    const Case cases[] = {
        {Collect2DUnitType::Int, LastOneTakesAll, 10, 3, {3, 3, 4}},
        {Collect2DUnitType::Int, AlwaysAverage, 10, 3, {3, 3, 3}},
        {Collect2DUnitType::Int, LastOneTakesAll, 2, 5, {0, 0, 0, 0, 2}},
        {Collect2DUnitType::Int, LastOneTakesAll, -7, 2, {-3, -4}},
        {Collect2DUnitType::Int, LastOneTakesAll, 15, 5, {3, 3, 3, 3, 3}},
        {Collect2DUnitType::Float, LastOneTakesAll, 1.0f, 4, {0.25f, 0.25f, 0.25f, 0.25f}},
        {Collect2DUnitType::BigNumber, LastOneTakesAll, BigNumber(1.0, 2), 3, {}}, // 1M over 3
        {Collect2DUnitType::BigNumber, LastOneTakesAll, BigNumber("1.7K"), 7, {}}, // 1700 over 7
        {Collect2DUnitType::BigNumber,
         AlwaysAverage,
         BigNumber(9.0, 0),
         3,
         {BigNumber(3.0, 0), BigNumber(3.0, 0), BigNumber(3.0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(c.type) << " split "
                                        << static_cast<int>(c.split) << " icons " << c.icons);
        // All cases share one animator and one list, so the arrivals of the previous case must go
        // first.
        arrivals.clear();
        anim._UnitType = c.type;
        anim._UnitSplit = c.split;
        anim.CollectItemsAt(c.reward, {540.0f, 500.0f}, c.icons);
        EXPECT_EQ(static_cast<int>(anim.ParticlesData().size()), c.icons);
        RunFor(3.0f);
        ASSERT_EQ(static_cast<int>(arrivals.size()), c.icons);
        if (!c.shares.empty()) {
            std::vector<Collect2DPayload> sorted = arrivals; // icons may arrive in any order
            auto less = [](const Collect2DPayload& a, const Collect2DPayload& b) {
                // Big numbers are compared by their own operator; other payloads use the order of
                // the variant. Both sides must hold the same kind, or std::get throws.
                if (const auto* x = std::get_if<BigNumber>(&a)) {
                    return *x < std::get<BigNumber>(b);
                }
                return a < b;
            };
            std::sort(sorted.begin(), sorted.end(), less);
            std::vector<Collect2DPayload> expected = c.shares;
            std::sort(expected.begin(), expected.end(), less);
            EXPECT_EQ(sorted, expected);
        }
        // Only this split promises the full reward. Float rewards have no sum check here and rely
        // on their listed shares.
        if (c.split == LastOneTakesAll) {
            if (const auto* big = std::get_if<BigNumber>(&c.reward)) {
                BigNumber sum;
                for (const Collect2DPayload& share : arrivals) {
                    sum = sum + std::get<BigNumber>(share);
                }
                // Compared exactly: the last share must make up for whatever rounding the division
                // of 1M by 3 leaves.
                EXPECT_EQ(sum.CompareTo(*big), 0) << sum.ToString(12) << " instead of " << big->ToString(12);
            } else if (const auto* whole = std::get_if<std::int32_t>(&c.reward)) {
                int sum = 0;
                for (const Collect2DPayload& share : arrivals) {
                    sum += std::get<std::int32_t>(share);
                }
                EXPECT_EQ(sum, *whole);
            }
        }
    }
}

TEST_F(Collect2DAnimTest, PayloadOfAnotherKindIsRefused) {
    anim._UnitType = Collect2DUnitType::Int;
    // The check comes before any icon starts, so a refused payload leaves the animator idle.
    EXPECT_THROW(anim.PlayRuntime(BigNumber(5.0, 0)), engine::ArgumentError);
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(Collect2DAnimTest, DefaultRingLeavesEveryFifthOfACircleWaitsThenArrivesAfterTwoSeconds) {
    const glm::vec2 start{540.0f, 960.0f}; // the animator's own position: the canvas centre
    anim.Play();
    ASSERT_EQ(anim.ParticlesData().size(), 5u);
    std::vector<float> angles;
    for (const auto& [id, data] : anim.ParticlesData()) {
        angles.push_back(data.AngleOffset);
        EXPECT_NEAR(glm::length(data.SpeedVector), 1.0f, 1e-5f);
        // atan2 answers between -pi and pi, so the expected angle is brought into the same range:
        // 288 degrees becomes -72.
        EXPECT_NEAR(std::atan2(data.SpeedVector.y, data.SpeedVector.x),
                    std::remainder(glm::radians(data.AngleOffset), 2.0f * 3.14159265f), 1e-4f);
        EXPECT_EQ(data.BirthPosition, start);
    }
    // The icons are visited in the order of the map, not by angle. Sorted, five of them stand 360
    // / 5 = 72 degrees apart.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{0.0f, 72.0f, 144.0f, 216.0f, 288.0f}));

    ui.host.Step(2); // at least one fixed step
    for (const auto& [id, data] : anim.ParticlesData()) {
        EXPECT_TRUE(data.IsAttraction) << "with no ejection distance an icon stops after its first step";
        EXPECT_LE(data.EjectionLT, 0.0401f);
    }
    ui.host.Step(20); // still in the ejection phase: nobody moved again
    // 22 frames are about 0.49 seconds. The icons are marked for attraction, but its clock has not
    // started yet.
    for (const auto& [id, data] : anim.ParticlesData()) {
        EXPECT_FLOAT_EQ(data.AttractionLT, 0.0f);
    }
    // The 22 frames are those already stepped above: 2 and then 20.
    const int frames = 22 + RunFor(4.0f);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(arrivals.size(), 5u);
    // The tolerance of 0.1 seconds is about four frames.
    EXPECT_NEAR(frames / 45.0f, anim.TotalTime(), 0.1f);
    EXPECT_EQ(anim.Count(), 5u) << "icons go back to the pool";
    EXPECT_EQ(anim.IdleCount(), 5u);

    anim.Play(); // a second ring reuses them
    // Count covers idle and flying icons together, so staying at 5 shows that no new one was made.
    EXPECT_EQ(anim.Count(), 5u);
}

// A start point given before there is an ejection transform is where rings start, and the mode stays:
// a transform set later is where the next ring starts.
TEST_F(Collect2DAnimTest, AStartPointWithoutATransformKeepsTransformEjection) {
    ASSERT_EQ(anim._EjectionMotion, Collect2DMotionMode::Transform);
    anim.CollectItemsAt(glm::vec2(100.0f, 200.0f), 1);
    EXPECT_EQ(anim._EjectionMotion, Collect2DMotionMode::Transform);
    // With no ejection transform set, the given point is used as the start.
    EXPECT_EQ(anim.ParticlesData().begin()->second.BirthPosition, glm::vec2(100.0f, 200.0f));
    RunFor(4.0f);
    engine::RectTransform& spout = ui.AddRect("Spout", canvas, {0.0f, 0.0f}, {10, 10}, {300, 400});
    // The new rectangle needs a step of layout before its position is read.
    ui.host.Step(1);
    anim._EjectionTransform = &spout.GetTransform();
    anim.Play();
    // Anchored at the bottom left corner, the spout's offset is also its canvas position. It now
    // wins over the point given earlier.
    EXPECT_EQ(anim.ParticlesData().begin()->second.BirthPosition, glm::vec2(300.0f, 400.0f));
}

TEST_F(Collect2DAnimTest, FastIconsFlyOutThenReachTheCounterBeforeTheirTimeIsUp) {
    // At 400 units a second the 120 units are covered in 0.3 seconds, so the distance ends the
    // flight out before the 0.5 seconds are over.
    anim._EjectionSpeed = 400.0f;
    anim._EjectionDistance = 120.0f;
    anim._EjectionTime = 0.5f;
    anim._AttractionSpeed = 4000.0f;
    anim._AttractionTime = 1.0f;
    anim._UnitType = Collect2DUnitType::Int;
    anim.CollectItemsAt(8, {540.0f, 400.0f}, 4);

    ui.host.Step(10); // 0.22 s: thrown out, not past the ejection distance by much
    for (const auto& [id, data] : anim.ParticlesData()) {
        engine::SceneObject* icon = anim.GetByID(id);
        // glm indexes a matrix by column, and column 2 holds the translation, which is the icon's
        // position on the canvas.
        const glm::vec2 at = glm::vec2(icon->GetComponent<engine::RectTransform>()->ToCanvas()[2]);
        const float out = glm::distance(at, glm::vec2(540.0f, 400.0f));
        // 0.22 seconds at 400 units a second is about 89 units, well inside both limits.
        EXPECT_GT(out, 60.0f);
        EXPECT_LT(out, 130.0f);
    }
    const int frames = 10 + RunFor(3.0f);
    EXPECT_EQ(arrivals.size(), 4u);
    // The counter is about 1,500 units away, roughly 0.4 seconds at 4,000 a second, so icons land
    // long before the one second of attraction is used up.
    EXPECT_LT(frames / 45.0f, anim.TotalTime() - 0.1f) << "arrived by distance, not by the last step";
}

TEST_F(Collect2DAnimTest, OnItemAddedReplacesTheEarlierListener) {
    int second = 0;
    // Only one listener is held: after this call the fixture's own no longer fills the arrivals
    // list.
    anim.OnItemAdded([&](const Collect2DPayload&) { ++second; });
    anim.CollectItemsAt({100.0f, 100.0f}, 3);
    RunFor(3.0f);
    EXPECT_EQ(second, 3);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(Collect2DAnimTest, ClearTakesIconsBackWithoutReportingThem) {
    anim.CollectItemsAt(9, {100.0f, 100.0f}, 3);
    ui.host.Step(5);
    anim.Clear();
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.IdleCount(), 3u);
    // Nothing is playing after Clear, so RunFor returns at once. The 100 steps that follow give a
    // late report its time to show up.
    RunFor(3.0f);
    ui.host.Step(100);
    EXPECT_TRUE(arrivals.empty());
    anim.CollectItemsAt(9, {100.0f, 100.0f}, 3); // the pool still serves
    RunFor(3.0f);
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(Collect2DAnimTest, IconsInFlightWhenTheAnimatorHidesLandWhenItShowsAgain) {
    anim.CollectItemsAt(11, {100.0f, 100.0f}, 4);
    ui.host.Step(5);
    anim.GetSceneObject().SetActive(false);
    EXPECT_FALSE(anim.IsPlaying());
    // About 2.7 seconds, longer than a whole default ring, yet nothing is reported while the
    // animator is hidden.
    ui.host.Step(120);
    EXPECT_TRUE(arrivals.empty());
    // The shares are delivered during this call: the sum is taken before another step runs.
    anim.GetSceneObject().SetActive(true);
    int sum = 0;
    for (const Collect2DPayload& share : arrivals) {
        sum += std::get<std::int32_t>(share);
    }
    // 11 over 4 is 2, 2, 2 and 5. Equal shares alone would add up to 8, so this also checks the
    // rest.
    EXPECT_EQ(sum, 11);
    ui.host.Step(120);
    EXPECT_EQ(arrivals.size(), 4u) << "nothing arrives twice";
    EXPECT_EQ(anim.IdleCount(), 4u);
}

// Adds a label and a receiver to the counter that the icons fly to. The base class is built first,
// so the counter and the animator are ready for these members.
class CurrencyItemReceiverTest : public Collect2DAnimTest {
protected:
    engine::Text& label = counter.GetSceneObject().AddComponent<engine::Text>();
    CurrencyItemReceiver& receiver = MakeReceiver();

    CurrencyItemReceiver& MakeReceiver() {
        auto& result = counter.GetSceneObject().AddComponent<CurrencyItemReceiver>();
        // The label must be declared above the receiver, because MakeReceiver stores its address.
        result._Text = &label;
        result._Icon = &ui.AddImage("Icon", counter, {0.0f, 0.5f}, {64, 64});
        result._PunchLogo = true;
        return result;
    }
};

TEST_F(CurrencyItemReceiverTest, CountsEachShareWhenItsIconArrives) {
    receiver.SetNumber(BigNumber(1200.0, 0));
    EXPECT_EQ(label.GetText(), "1.2K");
    receiver.Listen(anim);
    anim._UnitType = Collect2DUnitType::Int;
    anim.CollectItemsAt(10, {540.0f, 300.0f}, 3);
    // 30 frames are 0.67 seconds, when the whole ring is still in the air.
    ui.host.Step(30);
    EXPECT_EQ(receiver.Number().CompareTo(BigNumber(1200.0, 0)), 0)
        << "nothing counts before an icon arrives";
    // The counter moves exactly when icons land: each drop in the flying count adds its shares.
    int counted = 0;
    std::size_t flying = anim.ParticlesData().size();
    while (anim.IsPlaying()) {
        ui.host.Step(1);
        const std::size_t now = anim.ParticlesData().size();
        if (now != flying) {
            // Icons that land in the same frame count once here, so the check below asks for more
            // than zero rather than three.
            ++counted;
            EXPECT_GT(receiver.Number().CompareTo(BigNumber(1200.0, 0)), 0);
        } else if (counted == 0) {
            EXPECT_EQ(receiver.Number().CompareTo(BigNumber(1200.0, 0)), 0);
        }
        flying = now;
    }
    EXPECT_GT(counted, 0);
    EXPECT_EQ(receiver.Number().CompareTo(BigNumber(1210.0, 0)), 0) << receiver.Number().ToString();
    EXPECT_EQ(label.GetText(), "1.210K"); // the mantissa's first five characters
    ui.host.Step(5);
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.1f, 1e-3f) << "the counter grows on arrival";
}

TEST_F(CurrencyItemReceiverTest, AddsQuantityTimesTheShareInEachMode) {
    // The flag picks which share counts: true takes the big number, 2 * 5 = 10, and false takes
    // the float, 3 * 1000 added to 1234 = 4234.
    receiver.OnItemAdded(2, true, 0.0f, BigNumber(5.0, 0));
    EXPECT_EQ(receiver.Number().CompareTo(BigNumber(10.0, 0)), 0);

    // In this mode the number is kept as a float and shown whole, with commas between thousands.
    receiver._CurrencyType = CurrencyReceiverUnitType::Int;
    receiver.SetNumber(1234.0f);
    EXPECT_EQ(label.GetText(), "1,234");
    receiver.OnItemAdded(3, false, 1000.0f, BigNumber());
    EXPECT_FLOAT_EQ(receiver.FloatNumber(), 4234.0f);
    EXPECT_EQ(label.GetText(), "4,234");
}

TEST_F(CurrencyItemReceiverTest, PunchesTheIconOnceAtATime) {
    engine::Transform& icon = receiver._Icon->GetTransform();
    receiver.PunchLogo();
    ui.host.Step(2);
    EXPECT_GT(icon.LocalScale().x, 1.0f);
    receiver.OnItemAdded(1, true, 0.0f, BigNumber(1.0, 0)); // a punch runs: not restarted
    ui.host.Step(10);
    // Twelve frames after the punch began the scale is back at 1, although an item arrived during
    // it.
    EXPECT_NEAR(icon.LocalScale().x, 1.0f, 1e-4f) << "the punch swings back";
}

} // namespace
} // namespace game

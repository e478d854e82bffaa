/*
 * Collects a step's overlapping pairs, then compares them with the step before to tell listeners
 * what began, lasted or ended. A step runs Begin, any number of Overlapping calls, then Dispatch,
 * which leaves its sorted pairs behind for the next comparison.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

#include <algorithm>
#include <exception>

namespace engine {

void TriggerTracker::Begin() {
    pairs.clear();
}

void TriggerTracker::Overlapping(Collider& a, Collider& b) {
    if (&a == &b || (!a.IsTrigger() && !b.IsTrigger())) {
        return;
    }
    // The trigger side names the pair; of two triggers, the lower id.
    const bool aLeads = a.IsTrigger() && (!b.IsTrigger() || a.InstanceId() < b.InstanceId());
    Collider& trigger = aLeads ? a : b;
    Collider& other = aLeads ? b : a;
    Pair& pair = pairs.emplace_back();
    pair.trigger = trigger;
    pair.other = other;
    // Trigger id in the high half, other id in the low: ids 5 and 7 give 21474836487. The unsigned
    // cast keeps a negative low id from spreading its sign bits over the trigger's half.
    pair.key = (static_cast<std::int64_t>(trigger.InstanceId()) << 32) |
               static_cast<std::uint32_t>(other.InstanceId());
}

void TriggerTracker::Dispatch() {
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Sorting has put repeats side by side. One left in would be reported as an extra enter.
    pairs.erase(
        std::unique(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        pairs.end());

    // Walk both sorted lists: only now = enter, both = stay, only before = exit.
    std::size_t now = 0;
    std::size_t before = 0;
    while (now < pairs.size() || before < previous.size()) {
        // With keys 3, 5 now and 3, 4 before, the walk gives stay for 3, exit for 4 and enter for
        // 5.
        const bool takeNow =
            before == previous.size() || (now < pairs.size() && pairs[now].key <= previous[before].key);
        const bool takeBefore =
            now == pairs.size() || (before < previous.size() && previous[before].key <= pairs[now].key);
        const Pair& pair = takeNow ? pairs[now] : previous[before];
        const Phase phase = takeNow && takeBefore ? Phase::Stay : takeNow ? Phase::Enter : Phase::Exit;
        Collider* a = pair.trigger.Get();
        Collider* b = pair.other.Get();
        if (a != nullptr && b != nullptr) {
            Call(*a, *b, phase);
            // The first side's handlers may have destroyed either collider, so both are looked up
            // again.
            if (pair.trigger.Get() != nullptr && pair.other.Get() != nullptr) {
                Call(*b, *a, phase);
            }
        }
        now += takeNow ? 1 : 0;
        before += takeBefore ? 1 : 0;
    }
    // Done last, because the walk needs the old list; its storage serves the next step.
    std::swap(pairs, previous);
}

void TriggerTracker::Call(Collider& self, Collider& other, Phase phase) {
    const auto& components = self.GetSceneObject().Components();
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (listener == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        // Caught per component, so one failing handler doesn't silence the remaining listeners.
        try {
            switch (phase) {
            case Phase::Enter:
                listener->OnTriggerEnter(other);
                break;
            case Phase::Stay:
                listener->OnTriggerStay(other);
                break;
            case Phase::Exit:
                listener->OnTriggerExit(other);
                break;
            }
        } catch (const std::exception& error) {
            Log::Error(TypeName(typeid(*component)) + ".OnTrigger on " + self.GetSceneObject().Name() + ": " +
                       error.what());
        }
    }
}

} // namespace engine

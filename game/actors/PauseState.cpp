/*
 * Turns the bus's pause and resume messages into one freeze or thaw call per registered part. The
 * `paused` flag drops repeated messages, and `Each` lets a callback add or remove parts while the
 * list is being walked.
 */
#include "actors/PauseState.h"

#include "actors/IPausable.h"
#include "kit/BusMessages.h"
#include "kit/MessageBus.h"

#include <algorithm>
#include <string>

namespace game {

PauseState::PauseState() {
    MessageBus& bus = MessageBus::Instance();
    bus.Subscribe<GamePause>(this, [this](const GamePause&, const std::string&) { Pause(); });
    bus.Subscribe<GameResume>(this, [this](const GameResume&, const std::string&) { Resume(); });
}

PauseState::~PauseState() {
    MessageBus& bus = MessageBus::Instance();
    bus.Unsubscribe<GamePause>(this);
    bus.Unsubscribe<GameResume>(this);
}

void PauseState::Add(IPausable& pausable) {
    if (std::find(pausables.begin(), pausables.end(), &pausable) != pausables.end()) {
        return;
    }
    pausables.push_back(&pausable);
    if (paused) {
        pausable.OnFrozen();
    }
}

void PauseState::Remove(IPausable& pausable) {
    auto found = std::find(pausables.begin(), pausables.end(), &pausable);
    if (found == pausables.end()) {
        return;
    }
    // Erasing here would shift later entries under a running `Each`, which would then skip one; a
    // null keeps the indexes steady.
    if (running > 0) {
        *found = nullptr;
        hasGaps = true;
        return;
    }
    pausables.erase(found);
}

void PauseState::Pause() {
    if (paused) {
        return;
    }
    // Set before the calls, so that `Add` freezes a part which a callback registers meanwhile.
    paused = true;
    Each(&IPausable::OnFrozen);
}

void PauseState::Resume() {
    if (!paused) {
        return;
    }
    paused = false;
    Each(&IPausable::OnDefrozen);
}

void PauseState::Each(void (IPausable::*operation)()) {
    ++running;
    // By index and up to the count at the start: one added meanwhile was already told by `Add`.
    const std::size_t count = pausables.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (IPausable* pausable = pausables[i]) {
            (pausable->*operation)();
        }
    }
    // When calls nest, only the outermost closes the gaps, as outer loops still hold indexes.
    if (--running == 0 && hasGaps) {
        std::erase(pausables, nullptr);
        hasGaps = false;
    }
}

} // namespace game

/*
 * Keeps an initialised flag and an activation counter shared by the whole process; activations are
 * counted whether or not Init has run.
 */
#include "engine/platform/SocialSdk.h"

namespace engine {
namespace {

bool initialized = false;
int activations = 0;

} // namespace

bool SocialSdk::IsInitialized() {
    return initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    // Set before the callback runs, so the callback already sees IsInitialized return true.
    initialized = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

void SocialSdk::ActivateApp() {
    ++activations;
}

int SocialSdk::Activations() {
    return activations;
}

void SocialSdk::Reset() {
    initialized = false;
    activations = 0;
}

} // namespace engine

/*
 * Ties a reference object to this object's world position. Awake looks up the layer's canvas and
 * camera, DoLock then chooses or copies the reference, and LateUpdate places it again for as long
 * as one is held. Enabling, disabling and destroying this component's object act on the reference
 * as well, until RevokeLock lets go of it.
 */
#include "views/UIAnchor.h"

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "views/UIManager.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace game {

void UIAnchor::Awake() {
    UIManager& manager = UIManager::Instance();
    targetCanvas = &manager.GetCanvas(_UILayerIndex);
    targetCamera = manager.GetCamera(_UILayerIndex);
}

void UIAnchor::Start() {
    if (_AutoStart) {
        DoLock();
    }
}

void UIAnchor::DoLock() {
    engine::SceneObject* target = _Target.Get();
    if (target == nullptr) {
        return;
    }
    // Without a canvas to put the copy under, a prefab target is used directly, as in the other
    // case.
    if (_IsPrefab && targetCanvas) {
        reference = target->GetScene().Instantiate(*target, &targetCanvas->GetTransform(), true);
    } else {
        reference = target;
    }
    // Placing comes first so that OnStart listeners find the reference already in position.
    Place();
    OnStart.Invoke();
}

void UIAnchor::LateUpdate() {
    if (reference) {
        Place();
    }
}

// Expects a reference to be held; both callers make sure of that.
void UIAnchor::Place() {
    engine::SceneObject* ref = reference.Get();
    const glm::vec3 world = GetTransform().Position();
    auto* rect = ref->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        ref->GetTransform().SetPosition(world);
        if (_AnchorMode == UIAnchorMode::AlwaysFaceCamera && targetCamera) {
            ref->GetTransform().SetRotation(targetCamera->GetTransform().Rotation());
        }
        return;
    }
    // A UI element sits where the world point shows through the arena camera.
    engine::Camera* camera = UIManager::Instance().GetCamera(UILayer::DEFAULT);
    engine::Canvas* canvas = rect->GetCanvas() != nullptr ? rect->GetCanvas() : targetCanvas.Get();
    if (camera == nullptr || canvas == nullptr) {
        return;
    }
    const glm::vec4 clip =
        camera->ProjectionMatrix(camera->Aspect()) * camera->ViewMatrix() * glm::vec4(world, 1.0f);
    // At or behind the camera plane the division by w would mirror the point or fail, so the
    // element keeps its last position.
    if (clip.w <= 0.0f) {
        return;
    }
    // Normalised coordinates run from -1 to 1; x = 0.5 on a screen 1920 wide becomes 0.75 * 1920 =
    // 1440.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 screen =
        (ndc * 0.5f + 0.5f) * glm::vec2(engine::Screen::Width(), engine::Screen::Height());
    const glm::vec2 canvasPoint = canvas->ScreenToCanvas(screen);
    const engine::SceneObject* parent = ref->Parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (parentRect == nullptr) {
        return;
    }
    const glm::vec2 inParent = glm::vec2(glm::inverse(parentRect->ToCanvas()) * glm::vec3(canvasPoint, 1.0f));
    // The anchored position is measured from the anchor point; take the current offset off.
    const engine::UiRect parentArea = parentRect->Rect();
    // With the pivot at (150, 100) and an anchored position of (50, 0), the anchor point is (100,
    // 100); a target of (300, 200) then needs the anchored position (200, 100).
    const glm::vec2 anchorPoint = rect->PivotIn(parentArea) - rect->AnchoredPosition();
    rect->SetAnchoredPosition(inParent - anchorPoint);
}

void UIAnchor::OnEnable() {
    if (engine::SceneObject* ref = reference.Get()) {
        ref->SetActive(true);
    }
    OnEnabled.Invoke();
}

void UIAnchor::OnDisable() {
    if (engine::SceneObject* ref = reference.Get()) {
        ref->SetActive(false);
    }
    OnDisabled.Invoke();
}

// This destroys whatever is referenced, be it a copy or the target itself; calling RevokeLock
// beforehand leaves the object alive.
void UIAnchor::OnDestroy() {
    if (engine::SceneObject* ref = reference.Get()) {
        ref->GetScene().Destroy(*ref);
    }
}

} // namespace game

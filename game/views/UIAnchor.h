#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "views/UIAnchorMode.h"

namespace game {

/// Keeps a UI object on the spot of this world object: each frame after the updates, the reference
/// is placed where this object shows through the arena camera (a UI element), or at its world position
/// (a 3D object, which in `AlwaysFaceCamera` mode also turns with the layer's camera). The reference is
/// `_Target` itself or, for a prefab, a copy of it under the layer's canvas.
class UIAnchor : public engine::Cloneable<UIAnchor> {
public:
    engine::SceneObject* Reference() const { return reference.Get(); }

    /// Takes the reference, puts it in place and raises `OnStart`.
    void DoLock();
    /// Forgets the reference without destroying it.
    void RevokeLock() { reference.Reset(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    auto Refs() { return std::tie(_Target); }

    engine::Ref<engine::SceneObject> _Target;
    int _UILayerIndex = 0;
    bool _IsPrefab = false;
    bool _AutoStart = true;
    UIAnchorMode _AnchorMode = UIAnchorMode::AlwaysFaceCamera;
    engine::Event<> OnStart;
    engine::Event<> OnEnabled;
    engine::Event<> OnDisabled;

private:
    void Place();

    engine::Ref<engine::SceneObject> reference;
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::Canvas> targetCanvas;
};

} // namespace game

#pragma once

#include "engine/core/Subsystem.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/physics/LayerMask.h"

#include <memory>

namespace engine {

class Host;
class NavMesh;

/// The host's pathfinder: the active navigation graph and how a scan of the scene makes one.
class Navigation : public Subsystem {
public:
    /// The navigation of `host`, added on first use.
    static Navigation& Of(Host& host);
    /// The navigation of the current host.
    static Navigation& Current();

    /// Colliders on these layers are ground.
    LayerMask walkableLayers = AllLayers;
    /// Colliders on these layers are obstacles (a layer in both counts as ground).
    LayerMask obstacleLayers = 0;
    NavBuildSettings settings;

    /// Builds a graph from the current scene's colliders and makes it the active one.
    void Scan();
    /// Makes `graph` the active one (none clears it).
    void SetGraph(std::unique_ptr<NavMesh> graph);
    /// The active graph, or null before a scan or load.
    NavMesh* Graph() const { return graph.get(); }

    ~Navigation() override;

private:
    std::unique_ptr<NavMesh> graph;
};

} // namespace engine

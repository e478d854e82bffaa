/*
 * Holds the active graph: Scan builds one from the current host's scene, SetGraph takes one over,
 * and either replaces, and so frees, the graph before it.
 */
#include "engine/nav/Navigation.h"

#include "engine/core/Host.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Defined here because unique_ptr needs the complete NavMesh, which the header only declares.
Navigation::~Navigation() = default;

Navigation& Navigation::Of(Host& host) {
    if (Navigation* navigation = host.GetSubsystem<Navigation>()) {
        return *navigation;
    }
    return host.AddSubsystem<Navigation>();
}

Navigation& Navigation::Current() {
    return Of(Host::Current());
}

void Navigation::Scan() {
    const NavGeometry geometry =
        NavGeometry::FromScene(Host::Current().GetScene(), walkableLayers, obstacleLayers);
    graph = NavMesh::Build(geometry, settings);
}

void Navigation::SetGraph(std::unique_ptr<NavMesh> value) {
    graph = std::move(value);
}

} // namespace engine

/*
 * Keeps a single request until an Update in a later frame, then hands callbacks either a search
 * result or an error path.
 */
#include "engine/nav/PathRequester.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

namespace engine {

void PathRequester::StartPath(const glm::vec3& from, const glm::vec3& to) {
    start = from;
    end = to;
    requestFrame = Time::FrameCount();
    pending = true;
}

void PathRequester::Update() {
    // A request made in frame 10 is answered from frame 11 on.
    if (!pending || Time::FrameCount() <= requestFrame) {
        return;
    }
    // Cleared before the callbacks, so a handler can call StartPath without its request being
    // lost.
    pending = false;
    if (const NavMesh* graph = Navigation::Current().Graph()) {
        graph->FindPath(start, end, path, maxSnapDistance);
    } else {
        path.Reset();
        path.startPoint = start;
        path.endPoint = end;
        path.error = true;
        path.errorLog = "No navigation graph is loaded";
    }
    pathCallback.Invoke(path);
}

void PathRequester::OnDisable() {
    pending = false;
}

} // namespace engine

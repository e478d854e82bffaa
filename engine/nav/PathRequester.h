#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavPath.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Asks the host's pathfinder for paths on behalf of its object. A request made in one frame is answered
/// in the next, on the main thread, through `pathCallback`; a newer request replaces one still waiting.
/// The path handed to the callback is reused by the next answer.
class PathRequester : public Cloneable<PathRequester, Component> {
public:
    PathRequester() { path.vectorPath.reserve(32); }
    /// A clone keeps the settings; handlers and requests stay with the original.
    PathRequester(const PathRequester& other) : Cloneable(other), maxSnapDistance(other.maxSnapDistance) {
        path.vectorPath.reserve(32);
    }

    /// Handlers of the answers, called in order of adding. Unlike `Event`, calling them copies nothing,
    /// so an answer costs no allocation.
    class Callbacks {
    public:
        using Handler = std::function<void(const NavPath&)>;
        using Token = std::uint64_t;
        Token Add(Handler handler) {
            entries.push_back({++lastToken, std::move(handler)});
            return lastToken;
        }
        void Remove(Token token) {
            std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
        }
        std::size_t Count() const { return entries.size(); }
        /// Handlers removed by a handler are skipped; handlers added by one run from the next answer.
        void Invoke(const NavPath& path) const {
            const std::size_t count = entries.size();
            for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
                const Handler handler = entries[i].handler;
                handler(path);
            }
        }

    private:
        struct Entry {
            Token token;
            Handler handler;
        };
        std::vector<Entry> entries;
        Token lastToken = 0;
    };

    /// Called with each answer (a path, or one whose `error` is set).
    Callbacks pathCallback;
    /// How far an end may lie from walkable ground (on the ground plane) and still be snapped onto it.
    float maxSnapDistance = 0.6f;

    /// Asks for a path from `start` to `end`.
    void StartPath(const glm::vec3& start, const glm::vec3& end);
    /// Whether no request is waiting.
    bool IsDone() const { return !pending; }
    /// The last answer.
    const NavPath& LastPath() const { return path; }

    void Update() override;
    void OnDisable() override;

private:
    NavPath path;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    std::int64_t requestFrame = 0;
    bool pending = false;
};

} // namespace engine

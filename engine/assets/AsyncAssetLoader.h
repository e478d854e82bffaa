#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Subsystem.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Host;

/// Loads assets by key on a worker thread and hands them over on the main thread, in a later frame,
/// after the Updates. In a headless host a load always completes in the frame after it was asked for,
/// so runs repeat exactly; with a window it completes in the first frame after the worker is done.
class AsyncAssetLoader : public Subsystem {
public:
    /// Runs on the worker thread; gives the asset or none.
    using Loader = std::function<std::shared_ptr<Asset>()>;
    /// Runs on the main thread with the asset, or none when the load found nothing or failed.
    using Completion = std::function<void(std::shared_ptr<Asset>)>;

    explicit AsyncAssetLoader(bool deterministic);
    ~AsyncAssetLoader() override;

    /// The current host's loader, added on first use; throws `NullReferenceError` when no host is current.
    static AsyncAssetLoader& OfCurrentHost();

    /// Starts loading `key` with `load`; `onComplete` gets the result in a later frame. A failing loader
    /// is logged and completes with none. Loads left when the host goes never complete.
    void Load(std::string key, Loader load, Completion onComplete);
    /// Loads asked for and not yet completed.
    std::size_t PendingCount() const { return pending.size(); }

    void Update(float deltaTime) override;

private:
    struct Pending {
        std::string key;
        std::future<std::shared_ptr<Asset>> result;
        Completion onComplete;
        std::int64_t frame;
    };

    bool deterministic;
    std::deque<Pending> pending;
#ifndef __EMSCRIPTEN__ // the browser build has no threads: loads run as they are asked for
    void Work(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::packaged_task<std::shared_ptr<Asset>()>> jobs;
    std::jthread worker;
#endif
};

} // namespace engine

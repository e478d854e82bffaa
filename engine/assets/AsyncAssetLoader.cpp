#include "engine/assets/AsyncAssetLoader.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <chrono>
#include <vector>

namespace engine {

// The browser build has no threads: loads run as they are asked for, and complete in the next frame.
#ifdef __EMSCRIPTEN__
AsyncAssetLoader::AsyncAssetLoader(bool deterministic) : deterministic(deterministic) {}

AsyncAssetLoader::~AsyncAssetLoader() = default;
#else
AsyncAssetLoader::AsyncAssetLoader(bool deterministic)
    : deterministic(deterministic), worker([this](std::stop_token stop) { Work(stop); }) {}

AsyncAssetLoader::~AsyncAssetLoader() {
    worker.request_stop();
    wake.notify_all();
    worker.join();
}
#endif

AsyncAssetLoader& AsyncAssetLoader::OfCurrentHost() {
    Host& host = Host::Current();
    if (AsyncAssetLoader* loader = host.GetSubsystem<AsyncAssetLoader>()) {
        return *loader;
    }
    return host.AddSubsystem<AsyncAssetLoader>(host.Options().headless);
}

void AsyncAssetLoader::Load(std::string key, Loader load, Completion onComplete) {
    std::packaged_task<std::shared_ptr<Asset>()> job(std::move(load));
    std::future<std::shared_ptr<Asset>> result = job.get_future();
#ifdef __EMSCRIPTEN__
    job();
#else
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
#endif
    pending.push_back({std::move(key), std::move(result), std::move(onComplete), Time::FrameCount()});
}

#ifndef __EMSCRIPTEN__
void AsyncAssetLoader::Work(std::stop_token stop) {
    for (;;) {
        std::packaged_task<std::shared_ptr<Asset>()> job;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [this] { return !jobs.empty(); })) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job(); // a throwing loader stores its error in the future
    }
}
#endif

void AsyncAssetLoader::Update(float /*deltaTime*/) {
    // The worker runs jobs in order, so the finished loads are always a prefix of `pending`.
    std::vector<Pending> ready;
    while (!pending.empty() && pending.front().frame < Time::FrameCount()) {
        Pending& next = pending.front();
        // A deterministic loader skips this test and blocks in get below instead: a load asked for
        // in frame 10 completes in frame 11 however long the worker needs.
        if (!deterministic && next.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            break;
        }
        ready.push_back(std::move(next));
        pending.pop_front();
    }
    // Completions may start new loads; those come in a later frame.
    for (Pending& load : ready) {
        std::shared_ptr<Asset> asset;
        try {
            asset = load.result.get();
        } catch (const std::exception& error) {
            Log::Error("Loading " + load.key + " failed: " + error.what());
        }
        try {
            if (load.onComplete) {
                load.onComplete(std::move(asset));
            }
        } catch (const std::exception& error) {
            Log::Error("Completion of loading " + load.key + " failed: " + error.what());
        }
    }
}

} // namespace engine

#include "app/arena/RunReport.h"

#include <cstdio>
#include <sstream>

namespace arena {

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["autoplay"] = autoplay;
    json["seconds"] = seconds;
    json["frameSeconds"] = frameSeconds;
    json["frames"] = frames;
    json["fixedSteps"] = fixedSteps;
    json["gameSeconds"] = gameSeconds;
    json["sceneObjects"] = sceneObjects;
    json["nextRandomDraw"] = nextRandomDraw;
    json["timing"] = {{"wallSeconds", timing.wallSeconds},
                      {"meanFrameMicros", timing.meanFrameMicros},
                      {"p99FrameMicros", timing.p99FrameMicros},
                      {"maxFrameMicros", timing.maxFrameMicros}};
    return json;
}

std::string RunReport::ToText() const {
    std::ostringstream text;
    char line[160];
    std::snprintf(line, sizeof line, "Headless run: seed %llu, %.2f game seconds%s\n",
                  static_cast<unsigned long long>(seed), gameSeconds, autoplay ? ", autoplay" : "");
    text << line;
    std::snprintf(line, sizeof line, "  frames %lld (%.4f s each), fixed steps %lld\n",
                  static_cast<long long>(frames), frameSeconds, static_cast<long long>(fixedSteps));
    text << line;
    text << "  scene:";
    for (const std::string& name : sceneObjects) {
        text << ' ' << name;
    }
    text << '\n';
    std::snprintf(line, sizeof line, "  wall time %.3f s; per frame mean %.1f us, p99 %.1f us, max %.1f us\n",
                  timing.wallSeconds, timing.meanFrameMicros, timing.p99FrameMicros, timing.maxFrameMicros);
    text << line;
    return text.str();
}

} // namespace arena

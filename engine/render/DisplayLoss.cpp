#include "engine/render/DisplayLoss.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <utility>

#ifdef POP_HAS_X11
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {

std::function<int()>& Finish() {
    static std::function<int()> finish;
    return finish;
}

#ifdef POP_HAS_X11
// Xlib's handler must not return (Xlib would exit with 1): the process ends here. `_Exit`, since the
// exit-time destructors would talk to the lost display again.
int OnDisplayLost(Display*) {
    Log::Warning("The display connection was lost: saving and quitting");
    const std::function<int()> finish = std::exchange(Finish(), {});
    std::_Exit(finish ? finish() : 1);
}
#endif

} // namespace

void WatchDisplayLoss(std::function<int()> finish) {
    Finish() = std::move(finish);
#ifdef POP_HAS_X11
    XSetIOErrorHandler(OnDisplayLost);
#endif
}

} // namespace engine

#pragma once

namespace engine {

/// Shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The eased progress of `t` in [0, 1]: 0 at 0 and exactly 1 at 1. `overshoot` is the back eases'
/// overshoot and the elastic eases' amplitude (values below 1 count as 1); `period` is the elastic
/// eases' period as a fraction of the duration (0: the default 0.3).
float EvaluateEase(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);

} // namespace engine

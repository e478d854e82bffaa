#pragma once

namespace game {

/// How a request is sent.
enum class Method { Post = 0, Get = 1 };

} // namespace game

#pragma once

namespace engine {

// Auto takes the parent's mode; None draws opaque, without blending.
enum class BlendMode { Auto, Normal, Add, None };

}  // namespace engine

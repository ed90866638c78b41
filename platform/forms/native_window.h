#pragma once
// The program's top-level window that an X event names, for the filters that watch native events.

#include <cstdint>

class QWindow;

namespace forms {

// The top-level window whose native window is `id`, or nullptr when it is none of ours or its
// native window is already gone.
QWindow* TopLevelWindowWithId(std::uint32_t id);

}  // namespace forms

// The root object on SDL: the display object of the default display and the tick count.

#include <chrono>
#include <memory>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/objects/sdl_directdraw7.h"
#include "platform/display/window/sdl_video.h"
#include "platform/runtime/status.h"

namespace {

class SdlDirectX7 final : public DirectX7 {
public:
    SdlDirectX7() { display::EnsureVideo(); }

    std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
        rt::Require(guid.empty(), DDERR_INVALIDDIRECTDRAWGUID, "DirectX7.DirectDrawCreate: " + guid);
        return std::make_shared<display::SdlDirectDraw7>();
    }

    // Milliseconds of the monotonic clock (time since boot), wrapping like a 32-bit counter.
    std::int32_t TickCount() override {
        using namespace std::chrono;
        const auto milliseconds = duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch());
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds.count()));
    }
};

}  // namespace

std::shared_ptr<DirectX7> CreateDirectX7() { return std::make_shared<SdlDirectX7>(); }

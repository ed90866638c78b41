#pragma once
// The display object on SDL: ties the screen to a window, takes the screen, and makes the surfaces.

#include <memory>
#include <string>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/output/screen.h"

namespace display {

class SdlDirectDraw7 final : public DirectDraw7 {
public:
    void SetCooperativeLevel(std::int32_t hWnd, std::int32_t flags) override;
    void SetDisplayMode(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, std::int32_t refreshRate,
                        std::int32_t flags) override;
    std::shared_ptr<DirectDrawSurface7> CreateSurface(DDSURFACEDESC2& desc) override;
    std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& file, DDSURFACEDESC2& desc) override;

private:
    std::uint32_t windowId_ = 0;
    bool exclusive_ = false;
    std::shared_ptr<Screen> screen_;
};

}  // namespace display

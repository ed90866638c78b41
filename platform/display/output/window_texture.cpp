/*
 * Keeps a window's picture in two copies: a surface in memory to draw into, and a texture of the
 * same size for the renderer. Surface() must come first, since it makes the pair or remakes it;
 * Send() then carries the changed rectangles across and presents. Both copies share one pixel
 * format, so bytes move without conversion.
 */
#include "platform/display/output/window_texture.h"

#include <string>

#include "platform/display/directdraw/directdraw_types.h"
#include "platform/display/window/sdl_video.h"

namespace display {
namespace {

// Four bytes a pixel, alpha unused: what SDL's renderers take as they are, and the frame scaler writes.
constexpr Uint32 TextureFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

rt::Result<std::unique_ptr<WindowTexture>> WindowTexture::Open(SDL_Window* window) {
    using Opened = rt::Result<std::unique_ptr<WindowTexture>>;
    // SDL keeps its last error text until it is cleared or replaced, so an older one could pass
    // for this call's.
    SDL_ClearError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) return Opened::Failure(DDERR_UNSUPPORTEDMODE, SdlError("a renderer for the window"));
    return {std::unique_ptr<WindowTexture>(new WindowTexture(renderer)), DD_OK, {}};
}

WindowTexture::~WindowTexture() {
    // The texture goes first: destroying the renderer frees its textures too, which would leave
    // this pointer dangling.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

SDL_Surface* WindowTexture::Surface() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return nullptr;
    if (surface_ != nullptr && surface_->w == width && surface_->h == height) return surface_.get();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, TextureFormat));
    texture_ = SDL_CreateTexture(renderer_, TextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    // After a failure surface_ is null, so Send() refuses and the next Surface() tries again,
    // destroying a leftover texture first.
    if (surface_ == nullptr || texture_ == nullptr) {
        surface_.reset();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_FillRect(surface_.get(), nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    // A new texture's contents are undefined. Sending the black surface whole makes the copies
    // agree, so later only changes need sending.
    SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
    return surface_.get();
}

bool WindowTexture::Send(const SDL_Rect* rects, int count) {
    if (surface_ == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& rect = rects[i];
        // With a pitch of 2560, a rectangle at x 10, y 2 starts at byte 2 * 2560 + 10 * 4 = 5160.
        const auto* pixels = static_cast<const Uint8*>(surface_->pixels) + rect.y * surface_->pitch + rect.x * 4;
        if (SDL_UpdateTexture(texture_, &rect, pixels, surface_->pitch) != 0) return false;
    }
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace display

#pragma once
// The window's picture where SDL gives an X11 window no surface of its own (a 30-bit visual): a surface in
// memory of the window's pixel size, whose changed rectangles go into a streaming texture of the
// same size that SDL's renderer draws one to one and presents.

#include <SDL.h>

#include <memory>

#include "platform/display/pictures/surface_ptr.h"
#include "platform/runtime/result.h"

namespace display {

class WindowTexture {
public:
    // A renderer for `window`. SDL may make the window anew for it (an OpenGL window on X11).
    static rt::Result<std::unique_ptr<WindowTexture>> Open(SDL_Window* window);
    ~WindowTexture();
    WindowTexture(const WindowTexture&) = delete;
    WindowTexture& operator=(const WindowTexture&) = delete;

    // The surface to draw into, made anew (black) when the window's pixel size changed; null
    // when there is no memory for it.
    SDL_Surface* Surface();
    // Copies `rects` of the surface into the texture and presents the whole window.
    bool Send(const SDL_Rect* rects, int count);

private:
    explicit WindowTexture(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SurfacePtr surface_;
};

}  // namespace display

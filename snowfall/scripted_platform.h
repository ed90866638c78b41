/*
 * Turns a program's use of its display into lines of text that a test can compare, arguments
 * included. ScriptedDirectX hands out a ScriptedDirectDraw, which hands out surfaces, and they
 * append to the same Log through a reference. The Log must outlive them, because their destructors
 * still write to it. The flip hook and the load failure switch are copied from parent to child at
 * creation, so they have to be set on the root before DirectDrawCreate is called.
 */
#pragma once
// Test stand-ins for Form1's platform: a display root whose objects write every call into one
// log (and their releases too), ticks from a script, and a random source that plays back values.

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/directx7.h"
#include "platform/runtime/random_source.h"
#include "platform/runtime/status.h"

namespace snowfall::testing {

using Log = std::vector<std::string>;

// Needs at least one value, because Next takes its index modulo the number of values.
class ScriptedRandom final : public rt::RandomSource {
public:
    // The values must lie in [0, 1), as every source's do.
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {
        for (float value : values_) {
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused too; 0 passes and 1 does not.
            if (!(value >= 0.0f && value < 1.0f)) throw std::invalid_argument("a random value outside [0, 1)");
        }
    }
    // Counts the call and ignores the seed; playback goes on from where it was, not from the first
    // value.
    void Seed(float) override { ++seeds; }
    // Plays the values in a loop.
    float Next() override { return values_[draws++ % values_.size()]; }

    int seeds = 0;
    // Counts the draws and is also the playback position: with three values, the fifth draw finds
    // 4 here and returns index 4 % 3 = 1.
    std::size_t draws = 0;

private:
    std::vector<float> values_;
};

class ScriptedSurface final : public DirectDrawSurface7 {
public:
    ScriptedSurface(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    ~ScriptedSurface() override { log_.push_back("release " + name_); }

    // Moves the attached surface out to the caller, whose hold on it then decides when its release
    // is logged; a second call returns null.
    std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(DDSCAPS2& caps) override {
        log_.push_back(name_ + ".GetAttachedSurface " + std::to_string(caps.lCaps));
        return std::exchange(attached, nullptr);
    }
    std::int32_t BltColorFill(RECT& r, std::int32_t fillValue) override {
        log_.push_back(name_ + ".BltColorFill " + Text(r) + " " + std::to_string(fillValue));
        return DDERR_INVALIDPARAMS;  // a status value the program must ignore
    }
    std::int32_t BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source, RECT& r,
                         std::int32_t flags) override {
        const auto* from = dynamic_cast<const ScriptedSurface*>(source.get());
        log_.push_back(name_ + ".BltFast " + std::to_string(x) + "," + std::to_string(y) + " " +
                       (from ? from->name_ : "none") + " " + Text(r) + " " + std::to_string(flags));
        return DDERR_INVALIDPARAMS;
    }
    void Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::int32_t flags) override {
        log_.push_back(name_ + ".Flip " + (target ? "target" : "none") + " " + std::to_string(flags));
        // Runs after the entry is written, so a hook that reads the log or throws finds this flip
        // already recorded.
        if (onFlip) onFlip();
    }

    std::shared_ptr<DirectDrawSurface7> attached;  // given once by GetAttachedSurface
    std::function<void()> onFlip;

private:
    static std::string Text(const RECT& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    }

    std::string name_;
    Log& log_;
};

class ScriptedDirectDraw final : public DirectDraw7 {
public:
    explicit ScriptedDirectDraw(Log& log) : log_(log) {}
    ~ScriptedDirectDraw() override { log_.push_back("release DD"); }

    void SetCooperativeLevel(std::int32_t hWnd, std::int32_t flags) override {
        log_.push_back("SetCooperativeLevel " + std::to_string(hWnd) + " " + std::to_string(flags));
    }
    void SetDisplayMode(std::int32_t w, std::int32_t h, std::int32_t bpp, std::int32_t refresh, std::int32_t flags) override {
        log_.push_back("SetDisplayMode " + std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(bpp) + " " +
                       std::to_string(refresh) + " " + std::to_string(flags));
    }
    std::shared_ptr<DirectDrawSurface7> CreateSurface(DDSURFACEDESC2& d) override {
        // The OR of the fields is 0 only when each of them is 0, so a single stray value adds "
        // and more" to the entry.
        const bool othersZero = (d.lWidth | d.lHeight | d.ddsCaps.lCaps2 | d.ddsCaps.lCaps3 | d.ddsCaps.lCaps4) == 0;
        log_.push_back("CreateSurface " + std::to_string(d.lFlags) + " " + std::to_string(d.lBackBufferCount) + " " +
                       std::to_string(d.ddsCaps.lCaps) + (othersZero ? "" : " and more"));
        auto primary = std::make_shared<ScriptedSurface>("Primary", log_);
        primary->attached = std::make_shared<ScriptedSurface>("BackBuffer", log_);
        primary->onFlip = onFlip;
        return primary;
    }
    std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& file, DDSURFACEDESC2& d) override {
        const bool allZero = (d.lFlags | d.lWidth | d.lHeight | d.lBackBufferCount | d.ddsCaps.lCaps) == 0;
        log_.push_back("CreateSurfaceFromFile " + file + (allZero ? "" : " with a description"));
        rt::Require(!failLoading, DDERR_FILENOTFOUND, "cannot open the picture " + file);
        // Keeps what follows the last slash, so "a/flake.bmp" becomes "flake.bmp"; without a slash
        // rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        return std::make_shared<ScriptedSurface>(file.substr(file.rfind('/') + 1), log_);
    }

    std::function<void()> onFlip;
    bool failLoading = false;

private:
    Log& log_;
};

class ScriptedDirectX final : public DirectX7 {
public:
    // The script must hold at least one tick, since TickCount reads the front entry on every call.
    ScriptedDirectX(Log& log, std::deque<std::int32_t> ticks) : ticks_(std::move(ticks)), log_(log) {}
    ~ScriptedDirectX() override { log_.push_back("release Directx"); }

    std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
        log_.push_back("DirectDrawCreate \"" + guid + "\"");
        auto dd = std::make_shared<ScriptedDirectDraw>(log_);
        dd->onFlip = onFlip;
        dd->failLoading = failLoading;
        return dd;
    }
    std::int32_t TickCount() override {
        log_.push_back("TickCount");
        const std::int32_t tick = ticks_.front();
        // The last tick stays in the queue and repeats: a script of 0, 10, 25 gives 0, 10, 25, 25
        // and so on.
        if (ticks_.size() > 1) ticks_.pop_front();
        return tick;
    }

    std::function<void()> onFlip;
    bool failLoading = false;

private:
    std::deque<std::int32_t> ticks_;
    Log& log_;
};

}  // namespace snowfall::testing

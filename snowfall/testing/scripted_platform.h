/*
 * Lets a test check a program's display calls in two ways: their order, as short names in
 * Record::calls, and their arguments, as typed values in Record::passed. ScriptedDirectX creates
 * the ScriptedDirectDraw, which creates the surfaces, and they write into one Record held by
 * reference; it must outlive them, since their destructors log too. onFlip and failLoading go from
 * parent to child by copy at creation, so set them on the root before DirectDrawCreate. Plain
 * fields such as displayMode keep the latest call, while the lists of copies, fills, flips and
 * files grow.
 */
#pragma once
// Test stand-ins for Form1's platform: a display root whose objects write the name of every call
// into one log in its order (their releases too) and keep the arguments that the program passes,
// ticks from a script, and a random source that plays back values.

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/directdraw/directx7.h"
#include "platform/display/directdraw/file_statuses.h"
#include "platform/runtime/random_source.h"
#include "platform/runtime/status.h"

namespace snowfall::testing {

using Log = std::vector<std::string>;

// What the program passed to the display, beside the order of its calls.
struct Passed {
    // Keeps this text until DirectDrawCreate overwrites it, which tells a test that no display was
    // requested.
    std::string deviceGuid = "not asked";
    std::int32_t cooperativeWindow = 0;
    std::int32_t cooperativeFlags = 0;
    std::vector<std::int32_t> displayMode;  // width, height, bits per pixel, refresh rate, flags
    DDSURFACEDESC2 primaryDescription;
    DDSCAPS2 backBufferCaps;
    std::vector<std::string> pictureFiles;
    // Starts true and can only turn false, so it also holds when no picture was loaded; check
    // pictureFiles beside it.
    bool everyPictureDescriptionZero = true;
    struct Copy {
        std::string source;
        std::int32_t x, y;
        RECT rect;
        std::int32_t flags;
    };
    // In the order of the BltFast calls, whichever surface they drew on; the destination's name is
    // found only in the log of calls. Each rectangle is copied at the call, so later changes to
    // the program's own do not show here.
    std::vector<Copy> copies;
    // Grows in step with fillValues: entry i of both comes from the same BltColorFill call.
    std::vector<RECT> fillRects;
    std::vector<std::int32_t> fillValues;
    std::vector<std::int32_t> flipFlags;
    bool anyFlipTarget = false;
};

// The log of calls and what they passed, shared by every object of one scripted display.
struct Record {
    Log calls;
    Passed passed;
};

class ScriptedRandom final : public rt::RandomSource {
public:
    // The values must lie in [0, 1), as every source's do.
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {
        for (float value : values_) {
            // The negation matters for NaN: it fails both comparisons, so the test refuses it
            // along with 1 and negative values.
            if (!(value >= 0.0f && value < 1.0f)) throw std::invalid_argument("a random value outside [0, 1)");
        }
    }
    void Seed(float) override { ++seeds; }
    // Plays the values in a loop.
    float Next() override { return values_[draws++ % values_.size()]; }

    int seeds = 0;
    std::size_t draws = 0;

private:
    std::vector<float> values_;
};

class ScriptedSurface final : public DirectDrawSurface7 {
public:
    ScriptedSurface(std::string name, Record& record) : name_(std::move(name)), record_(record) {}
    ~ScriptedSurface() override { record_.calls.push_back("release " + name_); }

    std::shared_ptr<DirectDrawSurface7> GetAttachedSurface(DDSCAPS2& caps) override {
        record_.calls.push_back(name_ + ".GetAttachedSurface");
        record_.passed.backBufferCaps = caps;
        // Leaves null behind, so a second request returns null and the primary no longer keeps the
        // back buffer alive.
        return std::exchange(attached, nullptr);
    }
    std::int32_t BltColorFill(RECT& r, std::int32_t fillValue) override {
        record_.calls.push_back(name_ + ".BltColorFill");
        record_.passed.fillRects.push_back(r);
        record_.passed.fillValues.push_back(fillValue);
        return DDERR_INVALIDPARAMS;  // a status value the program must ignore
    }
    std::int32_t BltFast(std::int32_t x, std::int32_t y, const std::shared_ptr<DirectDrawSurface7>& source, RECT& r,
                         std::int32_t flags) override {
        // The cast gives null for a null source as well as for a surface of another type, so both
        // are recorded as "none".
        const auto* from = dynamic_cast<const ScriptedSurface*>(source.get());
        const std::string sourceName = from ? from->name_ : "none";
        record_.calls.push_back(name_ + ".BltFast " + sourceName);
        record_.passed.copies.push_back({sourceName, x, y, r, flags});
        return DDERR_INVALIDPARAMS;
    }
    void Flip(const std::shared_ptr<DirectDrawSurface7>& target, std::int32_t flags) override {
        record_.calls.push_back(name_ + ".Flip");
        // Once true it stays true, so one flip with a target is remembered however many follow
        // without.
        record_.passed.anyFlipTarget = record_.passed.anyFlipTarget || target != nullptr;
        record_.passed.flipFlags.push_back(flags);
        // Comes last so that a hook that throws or inspects the record finds this flip in it.
        if (onFlip) onFlip();
    }

    std::shared_ptr<DirectDrawSurface7> attached;  // given once by GetAttachedSurface
    std::function<void()> onFlip;

private:
    std::string name_;
    Record& record_;
};

class ScriptedDirectDraw final : public DirectDraw7 {
public:
    explicit ScriptedDirectDraw(Record& record) : record_(record) {}
    ~ScriptedDirectDraw() override { record_.calls.push_back("release DD"); }

    void SetCooperativeLevel(std::int32_t hWnd, std::int32_t flags) override {
        record_.calls.push_back("SetCooperativeLevel");
        record_.passed.cooperativeWindow = hWnd;
        record_.passed.cooperativeFlags = flags;
    }
    void SetDisplayMode(std::int32_t w, std::int32_t h, std::int32_t bpp, std::int32_t refresh,
                        std::int32_t flags) override {
        record_.calls.push_back("SetDisplayMode");
        record_.passed.displayMode = {w, h, bpp, refresh, flags};
    }
    std::shared_ptr<DirectDrawSurface7> CreateSurface(DDSURFACEDESC2& d) override {
        record_.calls.push_back("CreateSurface");
        record_.passed.primaryDescription = d;
        auto primary = std::make_shared<ScriptedSurface>("Primary", record_);
        // If nobody takes the back buffer, it is released after its owner: the destructor's body
        // logs "release Primary" before the member is destroyed.
        primary->attached = std::make_shared<ScriptedSurface>("BackBuffer", record_);
        primary->onFlip = onFlip;
        return primary;
    }
    std::shared_ptr<DirectDrawSurface7> CreateSurfaceFromFile(const std::string& file, DDSURFACEDESC2& d) override {
        const std::string name = file.substr(file.rfind('/') + 1);
        record_.calls.push_back("CreateSurfaceFromFile " + name);
        record_.passed.pictureFiles.push_back(file);
        // A nonzero bit in any of these fields survives the OR, so one comparison covers them
        // together.
        const bool allZero = (d.lFlags | d.lWidth | d.lHeight | d.lBackBufferCount | d.ddsCaps.lCaps |
                              d.ddsCaps.lCaps2 | d.ddsCaps.lCaps3 | d.ddsCaps.lCaps4) == 0;
        record_.passed.everyPictureDescriptionZero = record_.passed.everyPictureDescriptionZero && allZero;
        // The call and the path are recorded before this check, so a refused load still shows up
        // in both.
        rt::Require(!failLoading, display::file_status::NotFound, "cannot open the picture " + file);
        return std::make_shared<ScriptedSurface>(name, record_);
    }

    std::function<void()> onFlip;
    bool failLoading = false;

private:
    Record& record_;
};

class ScriptedDirectX final : public DirectX7 {
public:
    // Takes at least one tick, because TickCount reads the front of the queue each time.
    ScriptedDirectX(Record& record, std::deque<std::int32_t> ticks) : ticks_(std::move(ticks)), record_(record) {}
    ~ScriptedDirectX() override { record_.calls.push_back("release Directx"); }

    std::shared_ptr<DirectDraw7> DirectDrawCreate(const std::string& guid) override {
        record_.calls.push_back("DirectDrawCreate");
        record_.passed.deviceGuid = guid;
        auto dd = std::make_shared<ScriptedDirectDraw>(record_);
        dd->onFlip = onFlip;
        dd->failLoading = failLoading;
        return dd;
    }
    std::int32_t TickCount() override {
        record_.calls.push_back("TickCount");
        const std::int32_t tick = ticks_.front();
        // Leaves the final tick in place, so the clock stands still once the script runs out: 5,
        // 20 plays as 5, 20, 20. A loop that waits for a later time needs that time in the script.
        if (ticks_.size() > 1) ticks_.pop_front();
        return tick;
    }

    std::function<void()> onFlip;
    bool failLoading = false;

private:
    std::deque<std::int32_t> ticks_;
    Record& record_;
};

}  // namespace snowfall::testing

#include "platform/display/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace display {
namespace {

// The nearest source index for each of `count` destination indexes over `sourceCount`.
std::vector<int> NearestSources(int count, int sourceCount) {
    std::vector<int> sources(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        sources[static_cast<std::size_t>(i)] =
            static_cast<int>((2 * std::int64_t{i} + 1) * sourceCount / (2 * std::int64_t{count}));
    }
    return sources;
}

// Widens 5 or 6 bits to 8 the way SDL does, by repeating the top bits.
Uint8 Widen(unsigned value, int bits) { return static_cast<Uint8>((value << (8 - bits)) | (value >> (2 * bits - 8))); }

}  // namespace

FrameScaler::FrameScaler(int frameWidth, int frameHeight, const SDL_Rect& placement,
                         const SDL_PixelFormat& targetFormat)
    : placement_(placement),
      sourceColumn_(NearestSources(placement.w, frameWidth)),
      sourceRow_(NearestSources(placement.h, frameHeight)),
      targetPixel_(65536) {
    for (unsigned rgb565 = 0; rgb565 < 65536; ++rgb565) {
        targetPixel_[rgb565] = SDL_MapRGB(&targetFormat, Widen(rgb565 >> 11, 5), Widen((rgb565 >> 5) & 63, 6),
                                          Widen(rgb565 & 31, 5));
    }
}

bool FrameScaler::Supports(const SDL_PixelFormat& targetFormat) {
    return targetFormat.BytesPerPixel == 2 || targetFormat.BytesPerPixel == 4;
}

SDL_Rect FrameScaler::Copy(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part) const {
    // The placement's columns and rows whose nearest source lies in the part: the mappings only
    // grow, so they form one range each.
    const auto range = [](const std::vector<int>& sources, int from, int to) {
        const auto first = std::lower_bound(sources.begin(), sources.end(), from);
        const auto last = std::lower_bound(first, sources.end(), to);
        return std::pair{static_cast<int>(first - sources.begin()), static_cast<int>(last - first)};
    };
    const auto [x, width] = range(sourceColumn_, part.x, part.x + part.w);
    const auto [y, height] = range(sourceRow_, part.y, part.y + part.h);
    const SDL_Rect area{x, y, width, height};
    if (width == 0 || height == 0) return SDL_Rect{0, 0, 0, 0};
    if (target.format->BytesPerPixel == 2) CopyRows<std::uint16_t>(frame, target, area);
    else CopyRows<std::uint32_t>(frame, target, area);
    return SDL_Rect{placement_.x + x, placement_.y + y, width, height};
}

// `area` is in the placement's own coordinates.
template <typename Pixel>
void FrameScaler::CopyRows(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& area) const {
    const auto rowOf = [](const SDL_Surface& surface, int y) {
        return static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    };
    const std::size_t rowBytes = static_cast<std::size_t>(area.w) * sizeof(Pixel);
    // Locals, so that the stores into the target are not taken to change the tables.
    const int width = area.w;
    const int* const columns = sourceColumn_.data() + area.x;
    const std::uint32_t* const table = targetPixel_.data();
    const std::uint8_t* previous = nullptr;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* destination = reinterpret_cast<Pixel*>(rowOf(target, placement_.y + y)) + placement_.x + area.x;
        if (y > area.y && sourceRow_[static_cast<std::size_t>(y)] == sourceRow_[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(destination, previous, rowBytes);
        } else {
            const auto* source = reinterpret_cast<const std::uint16_t*>(rowOf(frame, sourceRow_[static_cast<std::size_t>(y)]));
            for (int x = 0; x < width; ++x) destination[x] = static_cast<Pixel>(table[source[columns[x]]]);
        }
        previous = reinterpret_cast<const std::uint8_t*>(destination);
    }
}

}  // namespace display

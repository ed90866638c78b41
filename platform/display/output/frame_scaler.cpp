/*
 * Scales parts of an RGB565 frame into a letterboxed area of a target surface. LetterboxRect works
 * out that area; the constructor turns it into lookup tables for columns, rows and colours, and
 * Copy uses them to find which target pixels a changed part affects. When neither side shrinks,
 * CopyRows takes the nearest source pixel; otherwise CopyMeans averages the covered ones, so that
 * no source pixel is dropped. The tables are fixed at construction, so a new size or target format
 * needs a new scaler.
 */
#include "platform/display/output/frame_scaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace display {
namespace {

// The nearest source index for each of `count` destination indexes over `sourceCount`.
std::vector<int> NearestSources(int count, int sourceCount) {
    std::vector<int> sources(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Takes the source pixel under the centre of destination pixel i, (i + 0.5) * sourceCount
        // / count, in whole numbers. For 640 onto 1024, index 511 gives 1023 * 640 / 2048 = 319
        // and index 512 gives 320. The 64-bit product cannot overflow.
        sources[static_cast<std::size_t>(i)] =
            static_cast<int>((2 * std::int64_t{i} + 1) * sourceCount / (2 * std::int64_t{count}));
    }
    return sources;
}

// The source pixels each of `count` destination indexes covers over `sourceCount` (more).
auto CoveredSources(int count, int sourceCount) {
    struct Span {
        int begin;
        int end;
    };
    std::vector<Span> spans(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The start is rounded down and the end up, so a source pixel cut by a boundary belongs to
        // both neighbours. For 64 over 40, index 0 covers 0 to 1 and index 1 covers 1 to 3.
        const auto begin = static_cast<int>(std::int64_t{i} * sourceCount / count);
        const auto end = static_cast<int>((std::int64_t{i + 1} * sourceCount + count - 1) / count);
        spans[static_cast<std::size_t>(i)] = {begin, std::max(end, begin + 1)};
    }
    return spans;
}

// Widens 5 or 6 bits to 8 the way SDL does, by repeating the top bits.
Uint8 Widen(unsigned value, int bits) { return static_cast<Uint8>((value << (8 - bits)) | (value >> (2 * bits - 8))); }

}  // namespace

// Compares the two aspect ratios by cross products, which avoids fractions. A 640 x 480 frame on
// 1920 x 1080 gives 921600 against 691200, so the screen is wider: the width becomes 691200 / 480
// = 1440 and x is 240. Adding half the divisor rounds to the nearest pixel. An odd pixel left over
// goes to the right or bottom bar.
SDL_Rect LetterboxRect(int frameWidth, int frameHeight, int screenWidth, int screenHeight) {
    SDL_Rect rect{0, 0, screenWidth, screenHeight};
    const std::int64_t widthByHeight = std::int64_t{screenWidth} * frameHeight;
    const std::int64_t heightByWidth = std::int64_t{screenHeight} * frameWidth;
    if (widthByHeight < heightByWidth) {  // the screen is narrower: bars above and below
        rect.h = static_cast<int>((widthByHeight + frameWidth / 2) / frameWidth);
    } else if (widthByHeight > heightByWidth) {  // wider: bars left and right
        rect.w = static_cast<int>((heightByWidth + frameHeight / 2) / frameHeight);
    }
    rect.x = (screenWidth - rect.w) / 2;
    rect.y = (screenHeight - rect.h) / 2;
    return rect;
}

FrameScaler::FrameScaler(int frameWidth, int frameHeight, const SDL_Rect& placement,
                         const SDL_PixelFormat& targetFormat)
    : placement_(placement),
      sourceColumn_(NearestSources(placement.w, frameWidth)),
      sourceRow_(NearestSources(placement.h, frameHeight)),
      targetPixel_(65536) {
    // One shrinking side is enough to use means on both.
    shrinking_ = placement.w < frameWidth || placement.h < frameHeight;
    if (shrinking_) {
        for (const auto& [begin, end] : CoveredSources(placement.w, frameWidth)) columnSpans_.push_back({begin, end});
        for (const auto& [begin, end] : CoveredSources(placement.h, frameHeight)) rowSpans_.push_back({begin, end});
    }
    // Converts each of the 65536 possible frame pixels once, so copying needs one lookup per pixel
    // and no SDL_MapRGB call.
    for (unsigned rgb565 = 0; rgb565 < 65536; ++rgb565) {
        targetPixel_[rgb565] =
            SDL_MapRGB(&targetFormat, Widen(rgb565 >> 11, 5), Widen((rgb565 >> 5) & 63, 6), Widen(rgb565 & 31, 5));
    }
}

// Copy treats whatever is not 2 bytes wide as 4, so a format refused here must not reach it.
bool FrameScaler::Supports(const SDL_PixelFormat& targetFormat) {
    return targetFormat.BytesPerPixel == 2 || targetFormat.BytesPerPixel == 4;
}

// `part` is in frame coordinates and the result in target coordinates. The tables hold only
// indexes inside the frame, so a part reaching over its edge is clipped, and one wholly outside
// gives an empty rectangle.
SDL_Rect FrameScaler::Copy(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part) const {
    // The placement's columns and rows whose nearest source lies in the part: the mappings only
    // grow, so they form one range each.
    const auto range = [](const std::vector<int>& sources, int from, int to) {
        // With 640 columns on 1024, a part from 0 to 320 gives columns 0 to 511. The part beside
        // it starts at 512, so neighbouring parts leave no gap.
        const auto first = std::lower_bound(sources.begin(), sources.end(), from);
        const auto last = std::lower_bound(first, sources.end(), to);
        return std::pair{static_cast<int>(first - sources.begin()), static_cast<int>(last - first)};
    };
    if (shrinking_) {
        // The columns and rows whose covered sources meet the part: both ends only grow.
        const auto covering = [](const std::vector<Span>& spans, int from, int to) {
            // A changed source pixel alters each mean it enters, so all of those are redrawn. With
            // 64 over 40, a change in column 1 alone affects target columns 0 and 1.
            const auto first =
                std::partition_point(spans.begin(), spans.end(), [&](const Span& s) { return s.end <= from; });
            const auto last = std::partition_point(first, spans.end(), [&](const Span& s) { return s.begin < to; });
            return std::pair{static_cast<int>(first - spans.begin()), static_cast<int>(last - first)};
        };
        const auto [x, width] = covering(columnSpans_, part.x, part.x + part.w);
        const auto [y, height] = covering(rowSpans_, part.y, part.y + part.h);
        if (width == 0 || height == 0) return SDL_Rect{0, 0, 0, 0};
        const SDL_Rect area{x, y, width, height};
        if (target.format->BytesPerPixel == 2)
            CopyMeans<std::uint16_t>(frame, target, area);
        else
            CopyMeans<std::uint32_t>(frame, target, area);
        return SDL_Rect{placement_.x + x, placement_.y + y, width, height};
    }
    const auto [x, width] = range(sourceColumn_, part.x, part.x + part.w);
    const auto [y, height] = range(sourceRow_, part.y, part.y + part.h);
    const SDL_Rect area{x, y, width, height};
    if (width == 0 || height == 0) return SDL_Rect{0, 0, 0, 0};
    if (target.format->BytesPerPixel == 2)
        CopyRows<std::uint16_t>(frame, target, area);
    else
        CopyRows<std::uint32_t>(frame, target, area);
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
        // The pitch is in bytes, so the row is found first and the column added after the cast, in
        // pixels.
        auto* destination = reinterpret_cast<Pixel*>(rowOf(target, placement_.y + y)) + placement_.x + area.x;
        // When enlarging, neighbouring rows often share a source row, and the finished row is
        // copied instead of converted again. The first row of the area is always converted:
        // `previous` is still null, and the row above it was not drawn by this call.
        if (y > area.y && sourceRow_[static_cast<std::size_t>(y)] == sourceRow_[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(destination, previous, rowBytes);
        } else {
            const auto* source =
                reinterpret_cast<const std::uint16_t*>(rowOf(frame, sourceRow_[static_cast<std::size_t>(y)]));
            for (int x = 0; x < width; ++x) destination[x] = static_cast<Pixel>(table[source[columns[x]]]);
        }
        previous = reinterpret_cast<const std::uint8_t*>(destination);
    }
}

// `area` is in the placement's own coordinates. Means are taken of each RGB565 channel and rounded.
template <typename Pixel>
void FrameScaler::CopyMeans(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& area) const {
    const auto rowOf = [](const SDL_Surface& surface, int y) {
        return static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    };
    const std::uint32_t* const table = targetPixel_.data();
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Whole spans are read, even where they reach beyond the changed part, so the frame must
        // be complete around it too.
        const Span rows = rowSpans_[static_cast<std::size_t>(y)];
        auto* destination = reinterpret_cast<Pixel*>(rowOf(target, placement_.y + y)) + placement_.x;
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Span columns = columnSpans_[static_cast<std::size_t>(x)];
            std::uint32_t red = 0, green = 0, blue = 0;
            for (int sy = rows.begin; sy < rows.end; ++sy) {
                const auto* source = reinterpret_cast<const std::uint16_t*>(rowOf(frame, sy));
                for (int sx = columns.begin; sx < columns.end; ++sx) {
                    const std::uint32_t pixel = source[sx];
                    // Channels are summed apart; adding packed pixels would carry from one channel
                    // into the next.
                    red += pixel >> 11, green += (pixel >> 5) & 63, blue += pixel & 31;
                }
            }
            const auto count = static_cast<std::uint32_t>((rows.end - rows.begin) * (columns.end - columns.begin));
            // Adding half the count rounds to nearest: 31 and 0 give (31 + 1) / 2 = 16. The mean
            // cannot exceed the largest input, so each channel still fits its bits and the packed
            // index stays within the table.
            const auto mean = [count](std::uint32_t sum) { return (sum + count / 2) / count; };
            destination[x] = static_cast<Pixel>(table[mean(red) << 11 | mean(green) << 5 | mean(blue)]);
        }
    }
}

}  // namespace display

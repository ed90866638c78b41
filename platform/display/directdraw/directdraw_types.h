#pragma once
// The records, flags and result codes of the display objects, with their published values.

#include <cstdint>

#include "platform/runtime/status.h"

// Capabilities record: four 32-bit words.
struct DDSCAPS2 {
    std::int32_t lCaps = 0;
    std::int32_t lCaps2 = 0;
    std::int32_t lCaps3 = 0;
    std::int32_t lCaps4 = 0;
};

// Surface description: lFlags says which of the other fields are given.
struct DDSURFACEDESC2 {
    std::int32_t lFlags = 0;
    std::int32_t lHeight = 0;
    std::int32_t lWidth = 0;
    std::int32_t lBackBufferCount = 0;
    DDSCAPS2 ddsCaps;
};

// Cooperative levels.
inline constexpr std::int32_t DDSCL_FULLSCREEN = 1;
inline constexpr std::int32_t DDSCL_ALLOWREBOOT = 2;
inline constexpr std::int32_t DDSCL_NORMAL = 8;
inline constexpr std::int32_t DDSCL_EXCLUSIVE = 16;

// Surface description flags.
inline constexpr std::int32_t DDSD_CAPS = 1;
inline constexpr std::int32_t DDSD_HEIGHT = 2;
inline constexpr std::int32_t DDSD_WIDTH = 4;
inline constexpr std::int32_t DDSD_BACKBUFFERCOUNT = 32;

// Surface capabilities.
inline constexpr std::int32_t DDSCAPS_BACKBUFFER = 4;
inline constexpr std::int32_t DDSCAPS_COMPLEX = 8;
inline constexpr std::int32_t DDSCAPS_FLIP = 16;
inline constexpr std::int32_t DDSCAPS_PRIMARYSURFACE = 512;

// Copy and present flags.
inline constexpr std::int32_t DDBLTFAST_NOCOLORKEY = 0;
inline constexpr std::int32_t DDBLTFAST_WAIT = 16;
inline constexpr std::int32_t DDFLIP_WAIT = 1;

// Result codes.
inline constexpr rt::Status DD_OK = 0;
inline constexpr rt::Status DDERR_INVALIDPARAMS = rt::E_INVALIDARG;
inline constexpr rt::Status DDERR_OUTOFMEMORY = rt::E_OUTOFMEMORY;
inline constexpr rt::Status DDERR_UNSUPPORTED = rt::StatusFromBits(0x80004001);
inline constexpr rt::Status DDERR_INVALIDCAPS = rt::StatusFromBits(0x88760064);
inline constexpr rt::Status DDERR_INVALIDRECT = rt::StatusFromBits(0x88760096);
inline constexpr rt::Status DDERR_TOOBIGHEIGHT = rt::StatusFromBits(0x8876021C);
inline constexpr rt::Status DDERR_TOOBIGSIZE = rt::StatusFromBits(0x88760226);
inline constexpr rt::Status DDERR_TOOBIGWIDTH = rt::StatusFromBits(0x88760230);
inline constexpr rt::Status DDERR_INVALIDMODE = rt::StatusFromBits(0x88760078);
inline constexpr rt::Status DDERR_NOTFOUND = rt::StatusFromBits(0x887600FF);
inline constexpr rt::Status DDERR_NOEXCLUSIVEMODE = rt::StatusFromBits(0x887601E1);
inline constexpr rt::Status DDERR_INVALIDDIRECTDRAWGUID = rt::StatusFromBits(0x88760231);
inline constexpr rt::Status DDERR_NOTFLIPPABLE = rt::StatusFromBits(0x88760246);
inline constexpr rt::Status DDERR_UNSUPPORTEDMODE = rt::StatusFromBits(0x8876024E);
inline constexpr rt::Status DDERR_SURFACELOST = rt::StatusFromBits(0x887601C2);

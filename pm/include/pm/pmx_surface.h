// What a window's presentation spaces draw into, the recording of its fills
// and that recording as SVG, and presentation spaces of a surface of their
// own: this layer's own extension, for the host and the tests, never the
// plug-in. (The images themselves, Qt types, are in pmx_image.h.)
#pragma once

#include "os2def.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pmx {

// The window's backing image (the default) or a recording of every fill,
// exact to the integer vertex.
enum class SurfaceKind { Image, Recording };

struct RecordedFill {
    enum class Kind { Rect, Path } kind;
    LONG colorIndex;
    std::uint32_t rgb;          // 0xRRGGBB of colorIndex
    RECTL rect;                 // Kind::Rect: the rectangle as given
    std::vector<POINTL> points; // Kind::Path: every point in the order laid
    // Kind::Path: how many of `points` belong to each figure, in order (a path
    // of one figure has one entry, points.size()).
    std::vector<std::size_t> figureSizes;
    bool winding = false; // Kind::Path: nonzero rule (FPATH_WINDING), else even-odd
};

BOOL setWindowSurface(HWND hwnd, SurfaceKind kind);
// The fills recorded for a window with a recording surface (empty otherwise).
std::vector<RecordedFill> windowRecording(HWND hwnd);
BOOL clearWindowRecording(HWND hwnd);
// <svg> of a recording: one <g> flipped so that coordinates are the PS's own.
std::string recordingToSvg(const std::vector<RecordedFill>& fills, LONG cx, LONG cy);

// A presentation space on a surface of its own, not tied to a window.
HPS createMemoryPS(SurfaceKind kind, LONG cx, LONG cy);
BOOL destroyMemoryPS(HPS hps);
std::vector<RecordedFill> memoryPSRecording(HPS hps);

} // namespace pmx

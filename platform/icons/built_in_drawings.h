// The program's own drawings, rendered when the program is built
// (render_built_in_drawings), so that a start draws its group icon and the
// empty window without parsing and rendering SVG.
#pragma once

#include <cstdint>
#include <span>

namespace platform::detail {

struct BuiltInPicture {
    int side = 0;
    const std::uint32_t* pixels = nullptr;  // side x side, non-premultiplied ARGB
};

struct BuiltInDrawing {
    const char* path;  // the drawing's resource path, ":/icons/group.svg"
    BuiltInPicture pictures[3];  // at kBuiltInSizes
};

std::span<const BuiltInDrawing> BuiltInDrawings();

}  // namespace platform::detail

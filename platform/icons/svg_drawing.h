// An SVG drawing rendered into a square image, shared by the icon layer and
// the build step that renders the program's own drawings ahead of time:
// both must give the same pixels.
#pragma once

#include <QImage>
#include <QString>

namespace platform::detail {

// The program's own drawings serve window icons as well as the grid: 32
// for the grid, 64 and 128 for HiDPI displays at 2x and 4x and for the
// window manager.
inline constexpr int kBuiltInSizes[] = {32, 64, 128};

// The drawing in the file at side x side pixels, its proportions kept and
// centred on transparency; premultiplied. Null when the file is no drawing.
// Qt's SVG image plugin renders it: the plugin is loaded when the first
// drawing is, where linking the SVG library would cost every start its
// loading.
QImage RenderSvgDrawing(const QString& path, int side);

}  // namespace platform::detail

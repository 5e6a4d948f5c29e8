// Build step: renders the program's own SVG drawings at the icon sizes and
// writes them as a C++ table of pixels (built_in_drawings.h), which the
// icon layer takes instead of rendering them at every start.
//   render_built_in_drawings OUT.cpp DRAWING.svg...
// A drawing is named by its resource path, ":/icons/" and its file name.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#include "platform/icons/svg_drawing.h"

using namespace platform::detail;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp DRAWING.svg...\n", argv[0]);
        return 2;
    }
    // Rendering needs no display, but a Gui application for its painters.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QByteArray pixels, table;
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        table += "    {\":/icons/" + QFileInfo(file).fileName().toUtf8() + "\", {";
        for (int side : kBuiltInSizes) {
            const QImage drawn = RenderSvgDrawing(file, side);
            if (drawn.isNull()) {
                std::fprintf(stderr, "render_built_in_drawings: %s is no SVG drawing Qt can render\n", argv[i]);
                return 1;
            }
            const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
            const QByteArray name = "k" + QByteArray::number(i) + "_" + QByteArray::number(side);
            pixels += "const std::uint32_t " + name + "[] = {";
            for (int y = 0; y < side; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < side; ++x)
                    pixels += (x % 8 == 0 ? "\n    0x" : " 0x") + QByteArray::number(row[x], 16) + ',';
            }
            pixels += "\n};\n";
            table += "{" + QByteArray::number(side) + ", " + name + "}, ";
        }
        table += "}},\n";
    }
    const QByteArray text = "// Made by render_built_in_drawings when the program is built.\n"
                            "#include \"platform/icons/built_in_drawings.h\"\n\n"
                            "namespace platform::detail {\nnamespace {\n\n" +
                            pixels + "\nconst BuiltInDrawing kDrawings[] = {\n" + table +
                            "};\n\n}  // namespace\n\n"
                            "std::span<const BuiltInDrawing> BuiltInDrawings() { return kDrawings; }\n\n"
                            "}  // namespace platform::detail\n";
    const QString out = QString::fromLocal8Bit(argv[1]);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "render_built_in_drawings: cannot write %s: %s\n", argv[1],
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

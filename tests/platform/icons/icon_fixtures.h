// Icon files built byte by byte for the readers' tests: DIB and PNG images
// as .ico files hold them, .ico files, and tiny PE and NE modules with group
// icons.
#pragma once

#include <map>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace icon_fixtures {

inline void Put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
inline void Put32(QByteArray& b, quint32 v) {
    Put16(b, int(v & 0xFFFF));
    Put16(b, int(v >> 16));
}
inline void Set16(QByteArray& b, int at, int v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
inline void Set32(QByteArray& b, int at, quint32 v) {
    Set16(b, at, int(v & 0xFFFF));
    Set16(b, at + 2, int(v >> 16));
}
inline void PadTo(QByteArray& b, int size) {
    if (b.size() < size) b.append(QByteArray(size - b.size(), '\0'));
}

// What one pixel of a test icon is meant to be.
enum class Px { Red, Blue, White, Black, Transparent, Inverting };

// The quadrants of every test icon: top-left, top-right, bottom-left,
// bottom-right. Monochrome images use white and black for the two colours.
inline Px PixelAt(int x, int y, int size, bool mono) {
    const bool right = x >= size / 2;
    const bool bottom = y >= size / 2;
    if (!bottom) return right ? Px::Transparent : (mono ? Px::White : Px::Red);
    return right ? (mono ? Px::Black : Px::Blue) : Px::Inverting;
}

inline QRgb ColorOf(Px p) {
    switch (p) {
    case Px::Red: return qRgb(255, 0, 0);
    case Px::Blue: return qRgb(0, 0, 255);
    case Px::White: return qRgb(255, 255, 255);
    case Px::Inverting: return qRgb(255, 255, 255);
    default: return qRgb(0, 0, 0);
    }
}
inline bool MaskOf(Px p) { return p == Px::Transparent || p == Px::Inverting; }

// A BMP-in-ICO image: header with doubled height, colour table, colour rows
// and AND rows, both bottom-up and padded to 32 bits.
inline QByteArray DibIconImage(int size, int bpp) {
    const bool mono = bpp == 1;
    QList<QRgb> palette;
    if (bpp <= 8) {
        palette = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};
        palette.resize(1 << bpp, qRgb(0, 0, 0));
    }
    QByteArray b;
    Put32(b, 40);
    Put32(b, quint32(size));
    Put32(b, quint32(size * 2));
    Put16(b, 1);
    Put16(b, bpp);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (QRgb c : palette) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    const int rowBytes = (size * bpp + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb c = ColorOf(PixelAt(x, y, size, mono));
            const int index = int(palette.indexOf(c));
            switch (bpp) {
            case 1: row[x / 8] = char(row[x / 8] | (index << (7 - x % 8))); break;
            case 4: row[x / 2] = char(row[x / 2] | (index << (x % 2 ? 0 : 4))); break;
            case 8: row[x] = char(index); break;
            case 24:
            case 32:
                row[x * (bpp / 8)] = char(qBlue(c));
                row[x * (bpp / 8) + 1] = char(qGreen(c));
                row[x * (bpp / 8) + 2] = char(qRed(c));
                break;
            }
        }
        b.append(row);
    }
    const int maskBytes = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskBytes, '\0');
        for (int x = 0; x < size; ++x)
            if (MaskOf(PixelAt(x, y, size, mono))) row[x / 8] = char(row[x / 8] | (1 << (7 - x % 8)));
        b.append(row);
    }
    return b;
}

// A 32-bit image with real alpha: the transparent quadrant has alpha 0, the
// inverting quadrant becomes half-transparent green (alpha 100).
inline QImage AlphaImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Px p = PixelAt(x, y, size, false);
            image.setPixel(x, y, p == Px::Transparent ? 0u : p == Px::Inverting ? qRgba(0, 255, 0, 100) : ColorOf(p));
        }
    return image;
}

inline QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A square of one colour.
inline QImage Filled(QRgb color, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

inline QByteArray FilledPng(QRgb color, int size) { return PngBytes(Filled(color, size)); }

// A 32-bit DIB image with alpha, and an AND mask that says "all opaque", so
// that a reader must take the alpha.
inline QByteArray AlphaDibIconImage(int size) {
    const QImage image = AlphaImage(size);
    QByteArray b;
    Put32(b, 40);
    Put32(b, quint32(size));
    Put32(b, quint32(size * 2));
    Put16(b, 1);
    Put16(b, 32);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            b.append(char(qBlue(c)));
            b.append(char(qGreen(c)));
            b.append(char(qRed(c)));
            b.append(char(qAlpha(c)));
        }
    b.append(QByteArray((size + 31) / 32 * 4 * size, '\0'));
    return b;
}

inline QByteArray IcoFile(const QList<QByteArray>& images, const QList<int>& sizes) {
    QByteArray b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, int(images.size()));
    int offset = 6 + 16 * int(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        b.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        b.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        b.append('\0');
        b.append('\0');
        Put16(b, 1);
        Put16(b, 32);
        Put32(b, quint32(images[i].size()));
        Put32(b, quint32(offset));
        offset += int(images[i].size());
    }
    for (const QByteArray& image : images) b.append(image);
    return b;
}

// A group-icon directory naming RT_ICON ids.
inline QByteArray GroupDirectory(const QList<int>& ids, const QList<int>& sizes) {
    QByteArray b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, int(ids.size()));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        b.append(char(sizes[i]));
        b.append(char(sizes[i]));
        b.append('\0');
        b.append('\0');
        Put16(b, 1);
        Put16(b, 32);
        Put32(b, 0);
        Put16(b, ids[i]);
    }
    return b;
}

// Resources by type, then by id.
using ResourceMap = std::map<int, std::map<int, QByteArray>>;

// A PE32 file with one section, .rsrc, holding the resources in the
// three-level directory (type, name, language).
inline QByteArray TinyPe(const ResourceMap& resources) {
    constexpr quint32 kRva = 0x1000;
    // Directories first, then the data entries, then the data.
    int dirBytes = 16 + 8 * int(resources.size());
    int resourceCount = 0;
    for (const auto& [type, names] : resources) {
        dirBytes += 16 + 8 * int(names.size());
        resourceCount += int(names.size());
    }
    dirBytes += resourceCount * (16 + 8);
    const int entriesAt = dirBytes;
    int dataAt = entriesAt + 16 * resourceCount;

    QByteArray rsrc(dataAt, '\0');
    auto dirHeader = [&](int at, int ids) { Set16(rsrc, at + 14, ids); };
    int next = 16 + 8 * int(resources.size());
    int entry = entriesAt;
    QByteArray data;
    dirHeader(0, int(resources.size()));
    int t = 0;
    for (const auto& [type, names] : resources) {
        const int typeDir = next;
        next += 16 + 8 * int(names.size());
        Set32(rsrc, 16 + 8 * t, quint32(type));
        Set32(rsrc, 16 + 8 * t + 4, 0x80000000u | quint32(typeDir));
        dirHeader(typeDir, int(names.size()));
        int n = 0;
        for (const auto& [id, bytes] : names) {
            const int langDir = next;
            next += 16 + 8;
            Set32(rsrc, typeDir + 16 + 8 * n, quint32(id));
            Set32(rsrc, typeDir + 16 + 8 * n + 4, 0x80000000u | quint32(langDir));
            dirHeader(langDir, 1);
            Set32(rsrc, langDir + 16, 0x409);
            Set32(rsrc, langDir + 20, quint32(entry));
            Set32(rsrc, entry, kRva + quint32(dataAt + data.size()));
            Set32(rsrc, entry + 4, quint32(bytes.size()));
            entry += 16;
            data.append(bytes);
            PadTo(data, (int(data.size()) + 3) / 4 * 4);
            ++n;
        }
        ++t;
    }
    rsrc.append(data);

    QByteArray b(0x40, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    Set32(b, 0x3C, 0x40);
    b.append("PE\0\0", 4);
    Put16(b, 0x14C);  // i386
    Put16(b, 1);      // sections
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put16(b, 224);     // optional header
    Put16(b, 0x2102);  // a DLL
    QByteArray opt(224, '\0');
    Set16(opt, 0, 0x10B);
    Set32(opt, 92, 16);
    Set32(opt, 96 + 2 * 8, kRva);
    Set32(opt, 96 + 2 * 8 + 4, quint32(rsrc.size()));
    b.append(opt);
    QByteArray section(40, '\0');
    section.replace(0, 5, ".rsrc");
    Set32(section, 8, quint32(rsrc.size()));
    Set32(section, 12, kRva);
    Set32(section, 16, quint32(rsrc.size()));
    Set32(section, 20, 0x200);
    b.append(section);
    PadTo(b, 0x200);
    b.append(rsrc);
    return b;
}

// An NE file (a Windows 3.x module, as .icl files are) with the resources
// in its resource table, 16-byte aligned.
inline QByteArray TinyNe(const ResourceMap& resources) {
    constexpr int kShift = 4;
    QByteArray b(0x40, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    Set32(b, 0x3C, 0x40);
    QByteArray ne(0x40, '\0');
    ne[0] = 'N';
    ne[1] = 'E';
    QByteArray table;
    Put16(table, kShift);
    // Offsets are filled in once the table's size is known.
    std::vector<std::pair<int, const QByteArray*>> pending;
    for (const auto& [type, names] : resources) {
        Put16(table, 0x8000 | type);
        Put16(table, int(names.size()));
        Put32(table, 0);
        for (const auto& [id, bytes] : names) {
            pending.emplace_back(int(table.size()), &bytes);
            Put16(table, 0);
            Put16(table, 0);
            Put16(table, 0x1C30);
            Put16(table, 0x8000 | id);
            Put16(table, 0);
            Put16(table, 0);
        }
    }
    Put16(table, 0);
    table.append('\0');  // no resource names
    Set16(ne, 0x24, 0x40);
    Set16(ne, 0x26, 0x40 + int(table.size()));
    b.append(ne);
    const int tableAt = int(b.size());
    b.append(table);
    b.append('\0');  // empty resident-name table
    for (const auto& [at, bytes] : pending) {
        PadTo(b, (int(b.size()) + 15) / 16 * 16);
        Set16(b, tableAt + at, int(b.size()) >> kShift);
        Set16(b, tableAt + at + 2, (int(bytes->size()) + 15) >> kShift);
        b.append(*bytes);
    }
    return b;
}

}  // namespace icon_fixtures

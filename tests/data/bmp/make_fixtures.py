#!/usr/bin/env python3
"""Writes the BMP test pictures beside this script, the broken ones into
malformed/, and a copy of the good ones as the seed corpus of the BMP fuzz
target. Standard library only; run it again after changing a picture.

Every good picture shows the same 5 by 4 grid of colour indices (GRID, top
row first) in the eight-colour PALETTE, except the 1-bit ones, which show
the lowest bit of each index in the two colours of MONO.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "fuzz", "corpus", "bmp_fuzz")

GRID = [
    [0, 1, 2, 3, 4],
    [0, 0, 7, 5, 1],
    [2, 6, 0, 0, 0],
    [7, 7, 5, 4, 3],
]
WIDTH, HEIGHT = 5, 4
# (red, green, blue); only 0 and 255, so that 16-bit pictures hold them exactly
PALETTE = [
    (0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255),
    (255, 255, 0), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
MONO = [(0, 0, 255), (255, 255, 0)]

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS = 0, 1, 2, 3


def rows_bottom_up():
    return list(reversed(GRID))


def file_header(total, offset):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, offset)


def info_header(size, width, height, bpp, compression, image_size=0, colors_used=0, masks=None):
    """An info header of the given length (40, 52, 56, 108 or 124); the
    longer ones carry the masks inside themselves."""
    h = struct.pack("<IiiHHIIiiII", size, width, height, 1, bpp, compression,
                    image_size, 2835, 2835, colors_used, 0)
    if size > 40:
        m = list(masks or (0, 0, 0)) + [0]
        h += struct.pack("<IIII", *m[:4])
    h = h[:size] if size < len(h) else h + b"\0" * (size - len(h))
    if size >= 108:
        h = h[:56] + struct.pack("<I", 0x73524742) + h[60:]  # 'sRGB'
    return h


def core_header(width, height, bpp):
    return struct.pack("<IHHHH", 12, width, height, 1, bpp)


def pad4(row):
    return row + b"\0" * (-len(row) % 4)


def pack_indices(indices, bpp):
    out, acc, bits = bytearray(), 0, 0
    for i in indices:
        acc = (acc << bpp) | i
        bits += bpp
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def palette_bytes(colours, entry_size, count):
    out = b""
    for n in range(count):
        r, g, b = colours[n] if n < len(colours) else ((n * 37) & 255, (n * 91) & 255, (n * 13) & 255)
        out += bytes([b, g, r]) + (b"\0" if entry_size == 4 else b"")
    return out


def assemble(header, extra, pixels, gap=b""):
    offset = 14 + len(header) + len(extra) + len(gap)
    return file_header(offset + len(pixels), offset) + header + extra + gap + pixels


def indexed(bpp, core=False, colors_used=0, top_down=False, gap=b""):
    colours = MONO if bpp == 1 else PALETTE
    grid = [[i & 1 for i in row] for row in GRID] if bpp == 1 else GRID
    order = grid if top_down else list(reversed(grid))
    pixels = b"".join(pad4(pack_indices(row, bpp)) for row in order)
    count = colors_used or (1 << bpp)
    if core:
        header = core_header(WIDTH, HEIGHT, bpp)
        table = palette_bytes(colours, 3, 1 << bpp)
    else:
        header = info_header(40, WIDTH, -HEIGHT if top_down else HEIGHT, bpp, BI_RGB,
                             len(pixels), colors_used)
        table = palette_bytes(colours, 4, count)
    return assemble(header, table, pixels, gap)


def direct(bpp, encode, header_size=40, compression=BI_RGB, masks=None, top_down=False, core=False, gap=b""):
    order = GRID if top_down else rows_bottom_up()
    pixels = b"".join(pad4(b"".join(encode(PALETTE[i]) for i in row)) for row in order)
    if core:
        header = core_header(WIDTH, HEIGHT, bpp)
        extra = b""
    else:
        header = info_header(header_size, WIDTH, -HEIGHT if top_down else HEIGHT, bpp, compression,
                             len(pixels), 0, masks)
        extra = struct.pack("<III", *masks) if compression == BI_BITFIELDS and header_size == 40 else b""
    return assemble(header, extra, pixels, gap)


def bgr(c):
    return bytes([c[2], c[1], c[0]])


def word555(c):
    return struct.pack("<H", ((c[0] >> 3) << 10) | ((c[1] >> 3) << 5) | (c[2] >> 3))


def word565(c):
    return struct.pack("<H", ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3))


def bgrx(c):
    return bgr(c) + b"\xaa"  # the unused byte must not matter


def rgba(c):
    return bytes([c[0], c[1], c[2], 0x55])


# RLE streams, bottom line first. EOL = 0 0, EOB = 0 1, delta = 0 2 dx dy,
# literal = 0 n followed by the indices, padded to an even length.
def eol():
    return b"\0\0"


def eob():
    return b"\0\1"


def delta(dx, dy):
    return bytes([0, 2, dx, dy])


def literal8(indices):
    body = bytes([0, len(indices)]) + bytes(indices)
    return body + b"\0" * (len(body) % 2)


def literal4(indices):
    body = bytes([0, len(indices)]) + pack_indices(indices, 4)
    return body + b"\0" * (len(body) % 2)


def run(count, value):
    return bytes([count, value])


# Line 0 (the bottom row) 7 7 5 4 3; line 1: 2 6, then a move over the black
# pixels into line 2 at x 2; line 2: 7 5 1; line 3 (the top row) 0 1 2 3 4.
RLE8 = (run(2, 7) + literal8([5, 4, 3]) + eol()
        + run(1, 2) + run(1, 6) + delta(0, 1)
        + literal8([7, 5, 1]) + eol()
        + delta(1, 0) + literal8([1, 2, 3, 4]) + eob())
RLE4 = (run(2, 0x77) + literal4([5, 4, 3]) + eol()
        + run(2, 0x26) + delta(0, 1)
        + literal4([7, 5, 1]) + eol()
        + literal4([0, 1, 2, 3, 4]) + eob())


def rle(bpp, stream, height=HEIGHT, width=WIDTH):
    compression = BI_RLE8 if bpp == 8 else BI_RLE4
    header = info_header(40, width, height, bpp, compression, len(stream), len(PALETTE))
    return assemble(header, palette_bytes(PALETTE, 4, len(PALETTE)), stream)


def good_pictures():
    m555 = (0x7C00, 0x03E0, 0x001F)
    m565 = (0xF800, 0x07E0, 0x001F)
    m_rgba = (0x000000FF, 0x0000FF00, 0x00FF0000)
    return {
        "1bit.bmp": indexed(1),
        "1bit_core.bmp": indexed(1, core=True),
        "4bit_short_palette.bmp": indexed(4, colors_used=8),
        "4bit_rle.bmp": rle(4, RLE4),
        "8bit.bmp": indexed(8),
        "8bit_top_down.bmp": indexed(8, colors_used=8, top_down=True),
        "8bit_core.bmp": indexed(8, core=True),
        "8bit_rle.bmp": rle(8, RLE8),
        "16bit_555.bmp": direct(16, word555),
        "16bit_565_bitfields.bmp": direct(16, word565, compression=BI_BITFIELDS, masks=m565),
        "16bit_555_v3_bitfields.bmp": direct(16, word555, header_size=56, compression=BI_BITFIELDS,
                                             masks=m555),
        "16bit_565_v5_top_down.bmp": direct(16, word565, header_size=124, compression=BI_BITFIELDS,
                                            masks=m565, top_down=True),
        "24bit.bmp": direct(24, bgr),
        "24bit_core.bmp": direct(24, bgr, core=True),
        "24bit_top_down.bmp": direct(24, bgr, top_down=True),
        "24bit_gap_before_pixels.bmp": direct(24, bgr, gap=b"\xee" * 10),
        "32bit.bmp": direct(32, bgrx),
        "32bit_v4_rgba_bitfields.bmp": direct(32, rgba, header_size=108, compression=BI_BITFIELDS,
                                              masks=m_rgba),
    }


def patch(data, offset, fmt, value):
    b = bytearray(data)
    struct.pack_into(fmt, b, offset, value)
    return bytes(b)


def malformed_pictures(good):
    p24, p8, p4 = good["24bit.bmp"], good["8bit.bmp"], good["4bit_short_palette.bmp"]
    m565 = (0xF800, 0x07E0, 0x001F)
    return {
        "wrong_magic.bmp": b"BA" + p24[2:],
        "empty.bmp": b"",
        "short_header.bmp": p24[:20],
        "zero_width.bmp": patch(p24, 18, "<i", 0),
        "zero_height.bmp": patch(p24, 22, "<i", 0),
        "negative_width.bmp": patch(p24, 18, "<i", -5),
        "huge_width.bmp": patch(p24, 18, "<i", 100000),
        "huge_area.bmp": patch(patch(p24, 18, "<i", 16384), 22, "<i", 16384),
        "height_int_min.bmp": patch(p24, 22, "<i", -(1 << 31)),
        "zero_planes.bmp": patch(p24, 26, "<H", 0),
        "2bit.bmp": patch(p24, 28, "<H", 2),
        "os2_v2_header.bmp": patch(p24, 14, "<I", 64),
        "unknown_header_size.bmp": patch(p24, 14, "<I", 41),
        "jpeg_compression.bmp": patch(p24, 30, "<I", 4),
        "rle8_at_24bit.bmp": patch(p24, 30, "<I", BI_RLE8),
        "rle8_top_down.bmp": patch(good["8bit_rle.bmp"], 22, "<i", -HEIGHT),
        "bitfields_at_24bit.bmp": patch(p24, 30, "<I", BI_BITFIELDS),
        "core_16bit.bmp": patch(good["24bit_core.bmp"], 24, "<H", 16),
        "truncated_pixels.bmp": p24[:len(p24) - 30],
        "offset_past_end.bmp": patch(p24, 10, "<I", len(p24) + 100),
        "offset_in_header.bmp": patch(p24, 10, "<I", 20),
        "offset_in_palette.bmp": patch(p8, 10, "<I", 54 + 100),
        # 257 entries with the pixels after all of them, so that only the
        # colour count refuses it; offset_in_palette.bmp shows the offset check.
        "palette_too_big.bmp": indexed(8, colors_used=257),
        "palette_count_huge.bmp": patch(p4, 46, "<I", 0xFFFFFFFF),
        "palette_past_end.bmp": patch(p4, 46, "<I", 16)[:54 + 40],
        "rle8_run_past_row.bmp": rle(8, run(6, 1) + eob()),
        "rle8_literal_past_row.bmp": rle(8, literal8([1, 2, 3, 4, 5, 6]) + eob()),
        "rle8_delta_past_right.bmp": rle(8, delta(6, 0) + eob()),
        "rle8_delta_past_bottom.bmp": rle(8, delta(0, 5) + eob()),
        "rle8_pixel_above_top.bmp": rle(8, eol() * 4 + run(1, 1) + eob()),
        "rle8_no_end.bmp": rle(8, run(5, 1) + eol()),
        "rle8_cut_in_run.bmp": rle(8, run(5, 1) + b"\0"),
        "rle8_literal_past_data.bmp": rle(8, bytes([0, 200, 1, 2])),
        "rle8_delta_cut.bmp": rle(8, bytes([0, 2, 1])),
        "rle4_run_past_row.bmp": rle(4, run(6, 0x12) + eob()),
        "rle4_literal_past_row.bmp": rle(4, literal4([1, 2, 3, 4, 5, 6, 7]) + eob()),
        "bitfields_not_contiguous.bmp": direct(16, word565, compression=BI_BITFIELDS, masks=(0xF801, 0x07E0, 0x001E)),
        "bitfields_overlapping.bmp": direct(16, word565, compression=BI_BITFIELDS, masks=(0xF800, 0x0FE0, 0x001F)),
        "bitfields_16bit_high_mask.bmp": direct(16, word565, compression=BI_BITFIELDS,
                                                masks=(0xF8000000, 0x07E0, 0x001F)),
        "bitfields_masks_cut.bmp": direct(16, word565, compression=BI_BITFIELDS, masks=m565)[:60],
    }


def write_all(folder, pictures):
    os.makedirs(folder, exist_ok=True)
    for name, data in pictures.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    good = good_pictures()
    write_all(HERE, good)
    write_all(os.path.join(HERE, "malformed"), malformed_pictures(good))
    write_all(CORPUS, good)


if __name__ == "__main__":
    main()

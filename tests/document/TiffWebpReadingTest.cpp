// SPDX-License-Identifier: GPL-3.0-or-later
// TIFF and WebP files are read by their own libraries straight into the
// picture. Every ordinary kind of file reads to exactly the pixels Qt's
// decoders gave for it before (the general decoder, still linked in here),
// alpha laid over white and rows in the order the file stores them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>

#include <functional>
#include <vector>

#include "document/FileTestSupport.h"
#include "document/PictureDecoder.h"

namespace ink {
namespace {

// A sample that differs from its neighbours and reaches both ends of its range.
unsigned Sample(int x, int y, int s, int bits) {
  // A one-sample shift keeps 24 mixed bits, so the mask works for each depth used here, 1 to 16.
  // The low bits of the product are dropped because its lowest bit follows only the parity of the
  // sum, which would make a one-bit picture too regular. Sample(1, 0, 0, 8) multiplies 37, wraps
  // in 32 bits and gives 150.
  const unsigned most = (1u << bits) - 1;
  const unsigned v = static_cast<unsigned>(x * 37 + y * 101 + s * 53) * 2654435761u >> 8;
  // Every seventh diagonal is forced to the ends of the range: even samples to 0, odd ones to the
  // maximum. Alpha is sample 3, or 1 beside grey, so those pixels are always solid.
  return (x + y) % 7 == 0 ? (s % 2 ? most : 0) : v & most;
}

// The table in the test fills this by position, so the order of the fields matters and a new one
// belongs at the end with a default.
struct TiffKind {
  const char* name;
  std::uint16_t photometric, bits, samples;
  std::uint16_t extra = 0;  // the alpha sample's meaning, with a fourth sample
  std::uint16_t compression = COMPRESSION_NONE;
  std::uint16_t planes = PLANARCONFIG_CONTIG;
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
  std::uint32_t tile = 0;  // tiles of tile x tile pixels, or strips of 5 rows
  int side = 0;            // a picture of side x side in one strip, or 45 x 38 in many
};

// A TIFF file of kind, width x height, written by the TIFF library.
void WriteTiff(const std::string& path, const TiffKind& kind, int width, int height) {
  // Failed ASSERTs return from this function only; the calling test goes on to read whatever file
  // is there.
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  ASSERT_TRUE(tiff);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.planes);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, kind.orientation);
  // The compression is set before the colour mode and the predictor, because those tags belong to
  // the codec and the library knows them only once it is chosen.
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
  // Lets pack hand over plain RGB rows; the codec converts them to the YCbCr that the file
  // declares.
  if (kind.compression == COMPRESSION_JPEG) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  // Horizontal differencing needs whole-byte samples, so the one-bit LZW kind goes without it.
  if (kind.compression == COMPRESSION_LZW && kind.bits >= 8)
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  // EXTRASAMPLE_UNSPECIFIED is 0, the same as the field's default, so that kind has four samples
  // and leaves this tag unset. Ink has four samples too, but all of them are colours.
  if (kind.extra) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind.extra);
  if (kind.photometric == PHOTOMETRIC_PALETTE) {
    // The library reads 1 << bits entries from each array, going by the depth set above: 256 for 8
    // bits, 16 for 4. Entries are 16 bits wide, and red and blue wrap; entry 1 is 40503, 65278,
    // 8047.
    std::vector<std::uint16_t> red(1u << kind.bits), green(red.size()), blue(red.size());
    for (std::size_t i = 0; i < red.size(); ++i) {
      red[i] = static_cast<std::uint16_t>(i * 40503u);
      green[i] = static_cast<std::uint16_t>(65535 - i * 257);
      blue[i] = static_cast<std::uint16_t>(i * 7919u + 128);
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
  // Samples packed as the file holds them, one plane or all of them.
  auto pack = [&](int x0, int y, int count, int firstSample, int samples, std::vector<std::uint8_t>& out) {
    // Counts bits from the start of the row, so that samples smaller than a byte can share one.
    std::size_t bit = 0;
    // Rounds up to whole bytes: 45 one-bit pixels take (45 + 7) / 8 = 6. The zero fill matters,
    // since small samples are only ORed in.
    out.assign((static_cast<std::size_t>(count) * samples * kind.bits + 7) / 8, 0);
    for (int x = x0; x < x0 + count; ++x)
      for (int s = firstSample; s < firstSample + samples; ++s) {
        // Tiles at the right and bottom edges reach past the picture; the part outside is filled
        // with zeros.
        unsigned v = x < width && y < height ? Sample(x, y, s, kind.bits) : 0;
        // Associated alpha means colours already multiplied by alpha. The shift divides by 256
        // rather than 255, so a colour never exceeds its alpha: 200 under alpha 255 becomes 199.
        if (kind.extra == EXTRASAMPLE_ASSOCALPHA && s < 3) v = v * Sample(x, y, 3, kind.bits) >> kind.bits;
        if (kind.bits == 8) {
          out[bit / 8] = static_cast<std::uint8_t>(v);
        } else if (kind.bits == 16) {
          // The library takes 16-bit samples in the machine's own byte order. Copying the first
          // two bytes of v gives the sample on a little-endian machine.
          std::memcpy(out.data() + bit / 8, &v, 2);
        } else {
          // The highest bit goes first, as TIFF packs by default: the second 4-bit sample of a
          // byte starts at 0x80 >> 4 = 0x08.
          for (int b = kind.bits - 1; b >= 0; --b, ++bit)
            if (v >> b & 1) out[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
          // The inner loop has already moved bit on, so the step below must be skipped.
          continue;
        }
        bit += kind.bits;
      }
  };
  std::vector<std::uint8_t> bytes, row;
  // Separate planes hold one sample each, so RGB makes 3 planes of 1; otherwise there is 1 plane
  // of 3.
  const int planes = kind.planes == PLANARCONFIG_SEPARATE ? kind.samples : 1;
  const int perPlane = kind.samples / planes;
  // Tiles are written with all samples together and plane 0, so a tiled kind must use
  // PLANARCONFIG_CONTIG. The size must be a multiple of 16, as TIFF requires.
  if (kind.tile) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kind.tile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kind.tile);
    // At 45 x 38, tiles of 16 start at 0, 16 and 32 both ways, nine in all, each passed to the
    // library at its full size.
    for (int y = 0; y < height; y += kind.tile)
      for (int x = 0; x < width; x += kind.tile) {
        bytes.clear();
        for (std::uint32_t r = 0; r < kind.tile; ++r) {
          pack(x, y + r, kind.tile, 0, kind.samples, row);
          bytes.insert(bytes.end(), row.begin(), row.end());
        }
        ASSERT_GE(TIFFWriteTile(tiff, bytes.data(), x, y, 0, 0), 0);
      }
  } else {
    // JPEG strips must hold whole blocks of 16 rows, except the last, so 5 would not do there.
    // Otherwise 38 rows make seven strips of 5 and a last one of 3.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.side ? height : kind.compression == COMPRESSION_JPEG ? 16 : 5);
    // Rows go in order, one plane after another, since compressed strips can't be written out of
    // sequence.
    for (int plane = 0; plane < planes; ++plane)
      for (int y = 0; y < height; ++y) {
        pack(0, y, width, plane * perPlane, perPlane, row);
        ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, plane), 1);
      }
  }
  // Closing writes the last strip and the directory, so the file can be read only after this.
  TIFFClose(tiff);
}

// What Qt's decoders make of the file, as the program read it before.
LoadedPicture ThroughQt(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Seeking to the end yields the size and leaves the descriptor's offset there.
  const auto size = static_cast<std::uint64_t>(lseek(fd, 0, SEEK_END));
  LoadedPicture loaded = DecodeOtherFormat(fd, size, {});
  close(fd);
  return loaded;
}

// Loads the file both ways and compares pixel by pixel. The sizes are asserted first because the
// loop uses one pair of coordinates for both pictures. Every difference is counted, but only the
// first three are printed, so a wholly wrong picture doesn't flood the log.
void ExpectAsBefore(const std::string& path) {
  const LoadedPicture before = ThroughQt(path), now = LoadPicture(path);
  ASSERT_TRUE(before.ok()) << before.error;
  ASSERT_TRUE(now.ok()) << now.error;
  ASSERT_EQ(now.picture.width(), before.picture.width());
  ASSERT_EQ(now.picture.height(), before.picture.height());
  int differ = 0;
  for (int y = 0; y < now.picture.height(); ++y)
    for (int x = 0; x < now.picture.width(); ++x)
      if (now.picture.pixel(x, y) != before.picture.pixel(x, y) && differ++ < 3)
        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << now.picture.pixel(x, y) << " where Qt gave "
                      << before.picture.pixel(x, y);
  EXPECT_EQ(differ, 0);
}

TEST(TiffReading, EveryOrdinaryKindReadsAsQtsDecoderReadIt) {
  // The default 45 x 38 is deliberately awkward for these rows: one-bit lines end inside a byte,
  // and edge tiles and last strips are partly filled. The two large kinds unpack to 2400 x 2400 x
  // 3 = 17,280,000 and 2900 x 2900 x 2 = 16,820,000 bytes, each in a single strip.
  const std::vector<TiffKind> kinds = {
      {"one bit, zero black", PHOTOMETRIC_MINISBLACK, 1, 1, 0, COMPRESSION_ADOBE_DEFLATE},
      {"one bit, zero white", PHOTOMETRIC_MINISWHITE, 1, 1, 0, COMPRESSION_PACKBITS},
      {"one bit, fax", PHOTOMETRIC_MINISWHITE, 1, 1, 0, COMPRESSION_CCITTFAX4},
      {"one bit in tiles", PHOTOMETRIC_MINISBLACK, 1, 1, 0, COMPRESSION_LZW, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT,
       16},
      {"grey", PHOTOMETRIC_MINISBLACK, 8, 1, 0, COMPRESSION_LZW},
      {"grey, zero white", PHOTOMETRIC_MINISWHITE, 8, 1},
      {"grey of 4 bits", PHOTOMETRIC_MINISBLACK, 4, 1},
      {"grey of 16 bits", PHOTOMETRIC_MINISBLACK, 16, 1, 0, COMPRESSION_ADOBE_DEFLATE},
      {"grey in tiles, turned", PHOTOMETRIC_MINISBLACK, 8, 1, 0, COMPRESSION_NONE, PLANARCONFIG_CONTIG,
       ORIENTATION_RIGHTTOP, 32},
      {"palette", PHOTOMETRIC_PALETTE, 8, 1, 0, COMPRESSION_PACKBITS},
      {"palette of 4 bits", PHOTOMETRIC_PALETTE, 4, 1},
      {"colour", PHOTOMETRIC_RGB, 8, 3, 0, COMPRESSION_LZW},
      {"colour in planes", PHOTOMETRIC_RGB, 8, 3, 0, COMPRESSION_NONE, PLANARCONFIG_SEPARATE},
      {"colour in tiles", PHOTOMETRIC_RGB, 8, 3, 0, COMPRESSION_ADOBE_DEFLATE, PLANARCONFIG_CONTIG, ORIENTATION_TOPLEFT,
       16},
      {"colour from the bottom", PHOTOMETRIC_RGB, 8, 3, 0, COMPRESSION_NONE, PLANARCONFIG_CONTIG, ORIENTATION_BOTLEFT},
      {"colour upside down", PHOTOMETRIC_RGB, 8, 3, 0, COMPRESSION_NONE, PLANARCONFIG_CONTIG, ORIENTATION_BOTRIGHT},
      {"colour of 16 bits", PHOTOMETRIC_RGB, 16, 3, 0, COMPRESSION_ADOBE_DEFLATE},
      {"colour as JPEG", PHOTOMETRIC_YCBCR, 8, 3, 0, COMPRESSION_JPEG},
      {"alpha, associated", PHOTOMETRIC_RGB, 8, 4, EXTRASAMPLE_ASSOCALPHA, COMPRESSION_LZW},
      {"alpha, unassociated", PHOTOMETRIC_RGB, 8, 4, EXTRASAMPLE_UNASSALPHA},
      {"alpha, unspecified", PHOTOMETRIC_RGB, 8, 4, EXTRASAMPLE_UNSPECIFIED},
      {"grey with alpha", PHOTOMETRIC_MINISBLACK, 8, 2, EXTRASAMPLE_UNASSALPHA},
      {"ink", PHOTOMETRIC_SEPARATED, 8, 4},
      // Strips too large to decode whole beside the picture.
      {"colour in one large strip", PHOTOMETRIC_RGB, 8, 3, 0, COMPRESSION_ADOBE_DEFLATE, PLANARCONFIG_CONTIG,
       ORIENTATION_TOPLEFT, 0, 2400},
      {"grey of 16 bits in one large strip", PHOTOMETRIC_MINISBLACK, 16, 1, 0, COMPRESSION_LZW, PLANARCONFIG_CONTIG,
       ORIENTATION_TOPLEFT, 0, 2900},
  };
  PictureFolder folder;
  for (const TiffKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Each kind overwrites the same file, so the trace above is what tells them apart in a
    // failure.
    const std::string path = folder.path("picture.tif");
    WriteTiff(path, kind, kind.side ? kind.side : 45, kind.side ? kind.side : 38);
    ExpectAsBefore(path);
  }
  // Qt's own writer, opaque and with alpha.
  QImage translucent(40, 30, QImage::Format_ARGB32);
  // Colours stay in range without wrapping (39 * 6 = 234, 29 * 8 = 232), while alpha wraps at 256
  // and starts from clear at the top left.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) translucent.setPixel(x, y, qRgba(x * 6, y * 8, 200, (x * 13 + y * 7) % 256));
  ASSERT_TRUE(translucent.save(QString::fromStdString(folder.path("qt-alpha.tif")), "tiff"));
  ExpectAsBefore(folder.writeBytes("qt.tif", QtBytes(SixteenColours(40, 30), "tiff")));
  ExpectAsBefore(folder.path("qt-alpha.tif"));
}

// Lowest byte first, with bytes at most 4. WebP stores many fields in three: 45 becomes 2D 00 00.
std::string LittleEndian(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}

// The size field counts the data alone, without the type or itself: 6 for the ANIM chunk below.
std::string Chunk(const std::string& type, const std::string& data) {
  return type + LittleEndian(static_cast<std::uint32_t>(data.size()), 4) + data + (data.size() % 2 ? "\0" : "");
}

// Red, green, blue and alpha of a pattern, with every alpha from clear to solid.
std::vector<std::uint8_t> Rgba(int width, int height, bool alpha) {
  std::vector<std::uint8_t> out;
  // Rows follow each other without padding, matching the stride of width * 4 given to the encoder.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int s = 0; s < 4; ++s) out.push_back(s < 3 || alpha ? static_cast<std::uint8_t>(Sample(x, y, s, 8)) : 255);
  return out;
}

// A WebP file of the pattern, lossless or at quality 80.
std::string Webp(int width, int height, bool alpha, bool lossless) {
  const std::vector<std::uint8_t> pixels = Rgba(width, height, alpha);
  // The encoder allocates this buffer, so it is copied into the string and then released with
  // WebPFree.
  std::uint8_t* encoded = nullptr;
  const std::size_t size = lossless ? WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &encoded)
                                    : WebPEncodeRGBA(pixels.data(), width, height, width * 4, 80, &encoded);
  std::string bytes(reinterpret_cast<const char*>(encoded), size);
  WebPFree(encoded);
  return bytes;
}

// An animation on a canvas of width x height: a small first frame at (4, 6),
// then one over the whole canvas.
std::string AnimatedWebp(int width, int height) {
  auto frame = [](int x, int y, int w, int h) {
    // Lossless keeps the still to a single image chunk. A lossy one with alpha would bring its own
    // VP8X header, which a frame may not contain.
    const std::string still = Webp(w, h, true, true);
    // Offsets are stored halved, so x and y must be even, and sizes are stored less one: the frame
    // at (4, 6) of 20 x 12 holds 2, 3, 19, 11. Then come 100 ms and a zero flag byte. substr(12)
    // drops the still's "RIFF", size and "WEBP", 4 bytes each.
    return Chunk("ANMF", LittleEndian(x / 2, 3) + LittleEndian(y / 2, 3) + LittleEndian(w - 1, 3) +
                             LittleEndian(h - 1, 3) + LittleEndian(100, 3) + std::string(1, '\0') + still.substr(12));
  };
  // The header must come first, then ANIM, then the frames. Flags 0x12 join animation (0x02) and
  // alpha (0x10); ANIM holds an opaque white background and loop count 0, which means endless.
  const std::string body = "WEBP" +
                           Chunk("VP8X", std::string(1, '\x12') + std::string(3, '\0') + LittleEndian(width - 1, 3) +
                                             LittleEndian(height - 1, 3)) +
                           Chunk("ANIM", LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0, 2)) + frame(4, 6, 20, 12) +
                           frame(0, 0, width, height);
  // The RIFF size starts counting at "WEBP", leaving out the 8 bytes before it.
  return "RIFF" + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Both readers decode the same bytes and are compared with each other, not with the source
// pattern, so the lossy files can demand exact equality too. In the animation the second frame
// covers the whole canvas, so a reader that went past the small first frame would show up at once.
TEST(WebpReading, EveryOrdinaryKindReadsAsQtsDecoderReadIt) {
  PictureFolder folder;
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"lossless", Webp(45, 38, false, true)},
      {"lossless with alpha", Webp(45, 38, true, true)},
      {"lossy", Webp(45, 38, false, false)},
      {"lossy with alpha", Webp(45, 38, true, false)},
      {"animation: its first frame on white", AnimatedWebp(46, 38)},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    ExpectAsBefore(folder.writeBytes("picture.webp", file.bytes));
  }
}

}  // namespace
}  // namespace ink

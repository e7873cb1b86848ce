// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PictureBytes.h"

#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "surface/QtImage.h"

namespace ink {

namespace {

// Encodes a Surface as the bytes of a picture file, building BMP, GIF and MNG structures by hand
// and leaving the rest to Qt, libpng and the JPEG library. The paletted BMP and GIF writers share
// IndexColours, which turns pixels into palette indices, and both BMP writers share Header. BMP
// and GIF fields go through Put, low byte first, while MNG fields go through BigEndian, high byte
// first. MNG wraps the chunks of finished PNG files, and the CMYK writer supplies rows to the
// general JPEG one. EveryPictureKind gathers the one-picture encoders in a table.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The picture's colours in order of appearance (at most 256), and each pixel's index.
struct Indexed {
  std::vector<ColourValue> palette;
  std::vector<std::uint8_t> index;  // top row first
};

// Scans rows from the top and gives each new colour the next free index: pixels A, B, A give the
// palette A, B and the indices 0, 1, 0. Indices are stored in one byte, so the picture must have
// at most 256 colours.
Indexed IndexColours(const Surface& picture) {
  Indexed out;
  std::map<ColourValue, int> seen;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const ColourValue c = picture.pixel(x, y);
      // emplace leaves an existing entry alone, so at->second is the index from the colour's first
      // appearance, and added tells whether the palette must grow.
      auto [at, added] = seen.emplace(c, static_cast<int>(out.palette.size()));
      if (added) out.palette.push_back(c);
      out.index.push_back(static_cast<std::uint8_t>(at->second));
    }
  return out;
}

std::string Header(const Surface& picture, int bits, std::uint32_t compression, std::uint32_t colours,
                   std::uint32_t pixelBytes) {
  std::string out = "BM";
  // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
  // each palette entry: with 16 colours, 54 + 64 = 118.
  const std::uint32_t offset = 54 + colours * 4;
  Put(out, offset + pixelBytes, 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(picture.width()), 4);
  // A positive height means the rows are stored bottom row first, which is why both BMP writers
  // loop from height - 1 down to 0.
  Put(out, static_cast<std::uint32_t>(picture.height()), 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  Put(out, compression, 4);
  Put(out, pixelBytes, 4);
  Put(out, 3780, 4);
  Put(out, 3780, 4);
  Put(out, colours, 4);
  Put(out, 0, 4);
  return out;
}

}  // namespace

Surface SixteenColours(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Blocks are 3 pixels wide and 2 high, and each band of blocks starts one colour further on.
      // Red is k * 16, so the 16 values of k give 16 different colours; k = 15 gives Rgb(240, 75,
      // 27). A very small picture shows fewer of them.
      const int k = (x / 3 + y / 2) % 16;
      s.setPixel(x, y, Rgb(k * 16, 255 - k * 12, (k * 53) % 256));
    }
  return s;
}

std::string Bmp24Bytes(const Surface& picture) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const std::uint32_t rowBytes = (picture.width() * 3 + 3) / 4 * 4;
  std::string out = Header(picture, 24, 0, 0, rowBytes * picture.height());
  for (int y = picture.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < picture.width(); ++x) {
      const ColourValue c = picture.pixel(x, y);
      row += {static_cast<char>(BlueOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(RedOf(c))};
    }
    row.resize(rowBytes, '\0');
    out += row;
  }
  return out;
}

std::string Bmp8Bytes(const Surface& picture, bool runLengths) {
  const Indexed indexed = IndexColours(picture);
  const int w = picture.width(), h = picture.height();
  std::string pixels;
  for (int y = h - 1; y >= 0; --y) {
    const std::uint8_t* row = indexed.index.data() + static_cast<std::size_t>(y) * w;
    if (!runLengths) {
      std::string bytes(row, row + w);
      // Uncompressed rows are padded to four bytes here too, so a width of 5 takes 8. Run-length
      // rows need no padding, as they end with a marker.
      bytes.resize((w + 3) / 4 * 4, '\0');
      pixels += bytes;
      continue;
    }
    for (int x = 0; x < w;) {  // runs of one colour, up to 255 pixels
      // The count must fit in one byte and a run stays within its row: 300 equal pixels become a
      // run of 255 and one of 45.
      int run = 1;
      while (x + run < w && run < 255 && row[x + run] == row[x]) ++run;
      pixels += {static_cast<char>(run), static_cast<char>(row[x])};
      x += run;
    }
    // Row 0 is written last, so it carries the end-of-picture marker. The explicit length 2 is
    // needed because the literals contain zero bytes, where a plain C string would stop.
    pixels += y == 0 ? std::string("\0\1", 2) : std::string("\0\0", 2);  // end of row, or of the picture
  }
  // The header comes after the encoding because the size of run-length data is known only then.
  std::string out = Header(picture, 8, runLengths ? 1 : 0, static_cast<std::uint32_t>(indexed.palette.size()),
                           static_cast<std::uint32_t>(pixels.size()));
  for (ColourValue c : indexed.palette)
    out += {static_cast<char>(BlueOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(RedOf(c)), '\0'};
  return out + pixels;
}

std::string GifBytes(const Surface& picture) {
  const Indexed indexed = IndexColours(picture);
  std::string out = "GIF89a";
  Put(out, static_cast<std::uint32_t>(picture.width()), 2);
  Put(out, static_cast<std::uint32_t>(picture.height()), 2);
  out += {static_cast<char>(0xF7), 0, 0};  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) {
    // The table is declared with 256 entries, so unused ones are filled with black to keep the
    // data that follows in place.
    const ColourValue c = i < static_cast<int>(indexed.palette.size()) ? indexed.palette[i] : Black;
    out += {static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(BlueOf(c))};
  }
  out += ',';
  Put(out, 0, 4);
  Put(out, static_cast<std::uint32_t>(picture.width()), 2);
  Put(out, static_cast<std::uint32_t>(picture.height()), 2);
  out += {0, 8};  // no local table; 8-bit codes
  // Nine-bit codes throughout: each pixel a code of its own, and the table
  // cleared before it would need a wider code.
  std::string data;
  std::uint32_t bits = 0;
  int held = 0;
  // Packs nine-bit codes low bit first and emits each full byte. The first clear code, 256, emits
  // 0x00 and holds one bit, 1; index 5 after it makes 1 + (5 << 1) = 11, so 0x0B goes out and two
  // bits are held.
  auto code = [&](int c) {
    bits |= static_cast<std::uint32_t>(c) << held;
    for (held += 9; held >= 8; held -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
  };
  code(256);
  for (std::size_t i = 0; i < indexed.index.size(); ++i) {
    // After a clear, the first pixel adds no entry to the decoder's table and each later one adds
    // one, starting at 258. So 254 pixels fill 258 to 510, and clearing there comes before entry
    // 511, which would widen the codes to ten bits.
    if (i > 0 && i % 254 == 0) code(256);
    code(indexed.index[i]);
  }
  code(257);
  // Code 257 ends the data; bits still held after it go out in a last byte with zeros above them.
  if (held > 0) data += static_cast<char>(bits & 0xFF);
  // GIF data is cut into blocks of at most 255 bytes, each led by its length: 600 bytes become
  // 255, 255 and 90. A block of length zero then ends the list, and the semicolon ends the file.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, data.size() - at);
    out += static_cast<char>(length);
    out += data.substr(at, length);
  }
  return out + std::string(1, '\0') + ";";
}

std::string QtBytes(const Surface& picture, const char* format, bool progressive, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Quality and progressive mode must be set before write(), which does the encoding.
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  writer.write(ToQImage(picture));
  return bytes.toStdString();
}

std::string InterlacedPngBytes(const Surface& picture) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so a failed encoding frees its structures and
  // returns an empty string.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // The lambda captures nothing because libpng takes a plain function pointer; the output string
  // reaches it through the io pointer instead.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, picture.width(), picture.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // stored pixels: red, green, blue, then a byte to skip
  // Interlacing passes over the picture several times, so png_write_image needs pointers to all
  // the rows at once.
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height(); ++y)
    rows.push_back(reinterpret_cast<png_bytep>(const_cast<StoredPixel*>(picture.row(y))));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// --- MNG and CMYK JPEG
namespace {

std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers type and data. An empty MEND chunk
// is therefore 12 bytes: a zero length, the type and the checksum.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
  return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(crc);
}

}  // namespace

std::string MngBytes(int width, int height, const std::vector<std::string>& pngs) {
  // One tick a second, each picture a frame of one tick; no counts or profile given.
  const std::string header =
      BigEndian(width) + BigEndian(height) + BigEndian(1) + BigEndian(0) + BigEndian(0) + BigEndian(0) + BigEndian(0);
  std::string out = std::string("\x8aMNG\r\n\x1a\n", 8) + Chunk("MHDR", header);
  // Each entry must be a whole PNG file; substr throws if one is shorter than the 8 bytes skipped.
  for (const std::string& png : pngs) out += png.substr(8);  // its chunks, after the signature
  return out + Chunk("MEND", "");
}

std::string MngBytes(const Surface& picture) {
  return MngBytes(picture.width(), picture.height(), {QtBytes(picture, "png")});
}

std::string LibraryJpegBytes(int width, int height, int channels,
                             const std::function<void(jpeg_compress_struct&)>& settings,
                             const std::function<void(int, unsigned char*)>& fill) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = channels;
  // Any count other than 1 is treated as CMYK, so channels must be 1 or 4.
  info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_CMYK;
  jpeg_set_defaults(&info);
  // Runs after jpeg_set_defaults, which would overwrite its changes, and before
  // jpeg_start_compress, which fixes the parameters.
  settings(info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * channels);
  for (int y = 0; y < height; ++y) {
    fill(y, row.data());
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The library allocated this buffer and may have moved it while growing, so it is read only
  // after finishing, copied, and then freed here.
  std::string out(reinterpret_cast<char*>(bytes), size);
  std::free(bytes);
  return out;
}

// Pure red becomes the bytes 255, 0, 0, 255: no cyan, full magenta and yellow, no black.
std::string CmykJpegBytes(const Surface& picture) {
  return LibraryJpegBytes(
      picture.width(), picture.height(), 4, [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 95, TRUE); },
      [&picture](int y, unsigned char* row) {
        for (int x = 0; x < picture.width(); ++x) {
          const ColourValue c = picture.pixel(x, y);
          // Inverted ink: 255 is none. Red light is no cyan, and so on; no black.
          row[4 * x] = static_cast<unsigned char>(c & 0xFF);
          row[4 * x + 1] = static_cast<unsigned char>((c >> 8) & 0xFF);
          row[4 * x + 2] = static_cast<unsigned char>((c >> 16) & 0xFF);
          row[4 * x + 3] = 255;
        }
      });
}
// --- end of MNG and CMYK JPEG

const std::vector<PictureKind>& EveryPictureKind() {
  // The entries are plain function pointers, so lambdas that capture nothing supply the extra
  // arguments. A picture run through the whole table must keep to 256 colours, for the paletted
  // BMP and GIF entries.
  static const std::vector<PictureKind> kinds = {
      {"bmp", Bmp24Bytes},
      {"8bit.bmp", [](const Surface& p) { return Bmp8Bytes(p, false); }},
      {"rle.bmp", [](const Surface& p) { return Bmp8Bytes(p, true); }},
      {"jpg", [](const Surface& p) { return QtBytes(p, "jpeg"); }},
      {"progressive.jpg", [](const Surface& p) { return QtBytes(p, "jpeg", true); }},
      {"png", [](const Surface& p) { return QtBytes(p, "png"); }},
      {"interlaced.png", InterlacedPngBytes},
      {"gif", GifBytes},
      {"tif", [](const Surface& p) { return QtBytes(p, "tiff"); }},
      // WebP (lossless at quality 100)
      {"webp", [](const Surface& p) { return QtBytes(p, "webp", false, 100); }},
      // MNG and CMYK JPEG
      {"mng", [](const Surface& p) { return MngBytes(p); }},
      {"cmyk.jpg", CmykJpegBytes},
  };
  return kinds;
}

}  // namespace ink

// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/MngRows.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <string>

#define MNG_USE_SO  // the features the shared library is built with
#include <libmng.h>

#include "document/DeclaredSize.h"
#include "document/ReadOnlyFile.h"

namespace ink {

namespace {

constexpr const char* Incomplete = "the picture data is incomplete (the file may be cut short)";

// Every block of memory the library holds, in a list: a reading ended from
// a callback leaves a few blocks that the library had not yet put where its
// cleanup looks, which are freed then with the rest.
struct alignas(std::max_align_t) Block {
  Block* previous;
  Block* next;
};
thread_local Block* HeldBlocks = nullptr;  // the reading on this thread's

// The library takes memory cleared, as calloc gives it.
mng_ptr MNG_DECL Allocate(mng_size_t bytes) {
  auto* block = static_cast<Block*>(std::calloc(1, sizeof(Block) + bytes));
  if (!block) return MNG_NULL;
  block->next = HeldBlocks;
  if (HeldBlocks) HeldBlocks->previous = block;
  HeldBlocks = block;
  return block + 1;
}

void MNG_DECL Release(mng_ptr memory, mng_size_t) {
  if (!memory) return;
  Block* block = static_cast<Block*>(memory) - 1;
  (block->previous ? block->previous->next : HeldBlocks) = block->next;
  if (block->next) block->next->previous = block->previous;
  std::free(block);
}

// Frees what the library still holds when the reading ends, however it ends.
struct ReleaseHeldBlocks {
  ~ReleaseHeldBlocks() {
    while (HeldBlocks) Release(HeldBlocks + 1, 0);
  }
};

class MngRows final : public PictureRows {
 public:
  MngRows(std::shared_ptr<ReadOnlyFile> file, int width, int height)
      : file_(std::move(file)), width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool readsInBands() const override { return false; }

  bool readNext(int count, StoredPixel* out) override {
    if (read_ || count != height_) {
      error_ = "an MNG picture is read whole";
      return false;
    }
    read_ = true;
    canvas_ = out;
    // Transparent, as the library expects a canvas to start: what no layer
    // covers is laid over white below, like every other transparent part.
    std::fill(out, out + static_cast<std::size_t>(width_) * height_, StoredPixel{0});
    const ReleaseHeldBlocks release;
    mng_handle mng = mng_initialize(this, Allocate, Release, MNG_NULL);
    if (!mng) {
      error_ = "there is not enough memory";
      return false;
    }
    mng_setcb_openstream(mng, OpenOrClose);
    mng_setcb_closestream(mng, OpenOrClose);
    mng_setcb_readdata(mng, ReadPiece);
    mng_setcb_errorproc(mng, KeepError);
    mng_setcb_processheader(mng, CheckHeader);
    mng_setcb_getcanvasline(mng, CanvasLine);
    mng_setcb_refresh(mng, Refresh);
    mng_setcb_gettickcount(mng, Ticks);
    mng_setcb_settimer(mng, SetTimer);
    // Red, green, blue, alpha: the stored pixel's bytes.
    mng_set_canvasstyle(mng, MNG_CANVAS_RGBA8);
    mng_set_maxcanvassize(mng, static_cast<mng_uint32>(width_), static_cast<mng_uint32>(height_));
    mng_set_storechunks(mng, MNG_FALSE);  // nothing is written back: no copy of the file's chunks
    mng_set_doprogressive(mng, MNG_FALSE);
    handle_ = mng;
    if (setjmp(back_)) {  // the first frame drew more than any needs
      mng_cleanup(&handle_);
      error_ = failure_;
      return false;
    }
    // The first frame is on the canvas when the library first waits for the
    // next one's time, or at the end of a file of one.
    const mng_retcode code = mng_readdisplay(handle_);
    mng_cleanup(&handle_);
    if (!failure_.empty()) {
      error_ = failure_;
      return false;
    }
    if (code != MNG_NOERROR && code != MNG_NEEDTIMERWAIT) {
      error_ = atEnd_                  ? std::string(Incomplete)
               : libraryError_.empty() ? std::string("the file is damaged")
                                       : "the file is damaged (" + libraryError_ + ")";
      return false;
    }
    for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i) {
      const StoredPixel p = out[i];
      const unsigned alpha = p >> 24;
      if (alpha == 0)  // most of a frame no layer covers
        out[i] = 0xFFFFFFFFu;
      else if (alpha != 0xFF)
        out[i] = StoredOverWhite(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, alpha);
    }
    error_ = file_->changedSinceOpened();
    return error_.empty();
  }

 private:
  static MngRows& Of(mng_handle mng) { return *static_cast<MngRows*>(mng_get_userdata(mng)); }

  static mng_bool MNG_DECL OpenOrClose(mng_handle) { return MNG_TRUE; }

  // The library's input: the file, read through the system as it asks.
  static mng_bool MNG_DECL ReadPiece(mng_handle mng, mng_ptr to, mng_uint32 most, mng_uint32p got) {
    MngRows& self = Of(mng);
    const std::ptrdiff_t n = self.file_->readUpTo(to, most, self.fileAt_);
    if (n < 0) {
      self.failure_ = self.file_->error();
      return MNG_FALSE;
    }
    if (static_cast<std::size_t>(n) < most) {
      if (self.fileAt_ + static_cast<std::uint64_t>(n) < self.file_->size()) {
        self.failure_ = CutShortWhileRead;
        return MNG_FALSE;
      }
      self.atEnd_ = true;
    }
    self.fileAt_ += static_cast<std::uint64_t>(n);
    *got = static_cast<mng_uint32>(n);
    return MNG_TRUE;
  }

  // Warnings change nothing the file means (the library's own default);
  // an error ends the reading, and its text says why.
  static mng_bool MNG_DECL KeepError(mng_handle mng, mng_int32, mng_int8 severity, mng_chunkid, mng_uint32, mng_int32,
                                     mng_int32, mng_pchar text) {
    MngRows& self = Of(mng);
    if (self.libraryError_.empty()) self.libraryError_ = text ? text : "unknown error";
    return severity <= 2 ? MNG_TRUE : MNG_FALSE;
  }

  // The frame the library draws is the one the header declared, which the
  // canvas was made for.
  static mng_bool MNG_DECL CheckHeader(mng_handle mng, mng_uint32 width, mng_uint32 height) {
    MngRows& self = Of(mng);
    if (width == static_cast<mng_uint32>(self.width_) && height == static_cast<mng_uint32>(self.height_))
      return MNG_TRUE;
    self.failure_ = "the file is damaged (its frame is not the size its header declares)";
    return MNG_FALSE;
  }

  // A first frame draws its background and a layer or two that cover the
  // frame, and small layers of a few rows each: fewer rows than this. A
  // loop of frames without delay (a file of a few hundred bytes can ask for
  // two thousand million turns, each image decoded again at every turn)
  // would draw rows for ever. No other callback comes meanwhile: the row
  // that passes the limit ends the reading there, back in readNext, whose
  // cleanup frees what the library holds.
  std::size_t mostRows() const { return 4 * static_cast<std::size_t>(height_) + 65536; }

  static mng_ptr MNG_DECL CanvasLine(mng_handle mng, mng_uint32 line) {
    MngRows& self = Of(mng);
    if (++self.rowsDrawn_ > self.mostRows()) {
      self.failure_ = "its first frame draws more than any picture needs (a loop without end, say)";
      std::longjmp(self.back_, 1);
    }
    return self.canvas_ + static_cast<std::size_t>(std::min<mng_uint32>(line, self.height_ - 1)) * self.width_;
  }

  static mng_bool MNG_DECL Refresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }

  // A clock that moves on a little at every look: no frame ever waits.
  static mng_uint32 MNG_DECL Ticks(mng_handle mng) { return ++Of(mng).ticks_; }
  static mng_bool MNG_DECL SetTimer(mng_handle mng, mng_uint32 milliseconds) {
    Of(mng).ticks_ += milliseconds;
    return MNG_TRUE;
  }

  std::shared_ptr<ReadOnlyFile> file_;
  int width_, height_;
  bool read_ = false;
  StoredPixel* canvas_ = nullptr;
  std::uint64_t fileAt_ = 0;  // where the next piece of the file starts
  bool atEnd_ = false;        // the library asked past the file's end
  mng_uint32 ticks_ = 0;
  mng_handle handle_ = MNG_NULL;
  std::jmp_buf back_;          // readNext, for a frame that draws without end
  std::size_t rowsDrawn_ = 0;  // canvas rows handed to the library
  std::string failure_;        // the reader's own reason to stop
  std::string libraryError_;   // the library's first complaint
};

}  // namespace

std::unique_ptr<PictureRows> OpenMngRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                         LoadedPicture& refused) {
  std::uint8_t head[MngHeaderBytes];
  std::int64_t width = 0, height = 0;
  if (!file->readAt(head, sizeof head, 0) || !MngDeclaredSize(head, sizeof head, width, height)) {
    refused = {{}, "the file is damaged (it does not begin with its header)"};
    return nullptr;
  }
  if (auto refusal = RefuseDeclaredSize(width, height, limit)) {
    refused = std::move(*refusal);
    return nullptr;
  }
  if (width <= 0 || height <= 0) {
    refused = {{}, "the picture has no pixels"};
    return nullptr;
  }
  return std::make_unique<MngRows>(std::move(file), static_cast<int>(width), static_cast<int>(height));
}

}  // namespace ink

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JPEG library reports a fatal error by calling error_exit, which must not
// return: here it jumps back to the call that was under way, which set the
// jump point with setjmp(error.back) just before it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace ink {

struct JpegErrorJump {
  jpeg_error_mgr library;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX + 40] = {};
  bool ours = false;  // the message is the program's own, not the library's
};

namespace jpeg_errors {
[[noreturn]] inline void JumpBack(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegErrorJump*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->back, 1);
}
// Warnings about damaged data are not fatal, as in Qt's codec; nothing is printed.
inline void Quiet(j_common_ptr) {}
}  // namespace jpeg_errors

// The error manager for a compress or decompress struct's err.
inline jpeg_error_mgr* UseErrorJump(JpegErrorJump& error) {
  jpeg_error_mgr* manager = jpeg_std_error(&error.library);
  manager->error_exit = jpeg_errors::JumpBack;
  manager->output_message = jpeg_errors::Quiet;
  return manager;
}

}  // namespace ink

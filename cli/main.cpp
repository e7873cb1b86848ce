// SPDX-License-Identifier: GPL-3.0-or-later
// inkpanel-filter: the program's filters and effects for pictures in files,
// without a window. See cli/BatchTool.h.
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/BatchTool.h"

int main(int argc, char** argv) {
  // The band workers' buffers of a few hundred kilobytes come from the heap,
  // not a mapping each, which the kernel would fault in while the other
  // workers wait on its lock.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = ink::RunBatchTool(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
  // Once the picture is written nothing is left to do: the system takes the
  // memory back at once, without the destructors' walk through it.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(status);
}

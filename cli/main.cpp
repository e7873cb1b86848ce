// inkpanel-filter: the program's filters and effects for pictures in files,
// without a window. See filters/BatchTool.h.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "filters/BatchTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ink::RunBatchTool(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}

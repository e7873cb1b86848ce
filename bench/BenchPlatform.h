// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Benchmarks run with no person at the screen: the batch tool's platform.
#include "cli/HeadlessPlatform.h"

namespace ink {

using BenchPlatform = HeadlessPlatform;

}  // namespace ink

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State of the effects that outlives one command.
namespace ink {

struct EffectState {
  // The marker positions the last applied colour replacement used.
  float RedLevel = 0, GreenLevel = 0, BlueLevel = 0;
};

}  // namespace ink

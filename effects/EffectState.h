#pragma once
// State of the effects that outlives one command.
namespace ink {

struct EffectState {};

}  // namespace ink

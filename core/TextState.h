#pragma once
// State of the insert-text dialog that the core owns.
namespace ink {

struct TextState {};

}  // namespace ink

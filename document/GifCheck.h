// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check that a GIF file runs whole to its end: a decoder given a file cut
// short shows what it got, the rest grey, and reports success.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ink {

// "" when every block of the file is complete up to its trailer; otherwise
// a short reason for the person.
std::string CheckGif(const std::uint8_t* data, std::size_t size);

}  // namespace ink

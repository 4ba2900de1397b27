// The bytes the record services give a meaning to, named once for every service.
#pragma once

#include <cstdint>

namespace recio {

constexpr uint8_t kNul = 0x00;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kCtrlZ = 0x1A;  // ends keyboard input, and is filler at the end of a file
constexpr uint8_t kBlank = ' ';

// A blank or a TAB: a column that holds no character of a value.
constexpr bool isBlank(uint8_t byte) { return byte == kBlank || byte == kTab; }

// Either byte of a line end ends a field and the record's data.
constexpr bool isLineEnd(uint8_t byte) { return byte == kLineFeed || byte == kCarriageReturn; }

}  // namespace recio

// Builds the stored byte form of a record layout while compiling. Each item is
// added by its own call, in the order of the layout; the calls check what the
// layout's author states alongside (the byte length of every literal, the
// back-distance of the end item), so that a slip in a text or an item stops the
// build instead of shifting a record. The finished layout is then copied into an
// array of its exact size with storedBytes.
#pragma once

#include <array>
#include <cstdint>

#include "layouts/cp866.h"
#include "recio/record_layout.h"

namespace layouts {

// Deliberately not constexpr: each is reached only when a layout is wrong, which
// ends the compilation with the function's name in the compiler's message.
void literalLengthDiffersFromStated();
void backDistanceDiffersFromOffset();
void backDistanceOfLayoutWithoutFields();
void backDistanceBeyondTwoBytes();
void itemAfterEndOfLayout();
void layoutWithoutEnd();
void layoutLongerThanBuilderCapacity();

// Enough for every layout of the program; a layout that holds a configured text
// adds the text's size.
constexpr int32_t kDefaultLayoutCapacity = 256;

template <int32_t kCapacity = kDefaultLayoutCapacity>
struct LayoutBuilder {
  uint8_t bytes[kCapacity] = {};
  int32_t length = 0;
  bool hasFields = false;
  bool ended = false;

  template <int32_t kSize>
  consteval LayoutBuilder literal(const char8_t (&utf8)[kSize], int32_t statedLength) const {
    return literal(cp866(utf8), statedLength);
  }

  template <int32_t kTextCapacity>
  consteval LayoutBuilder literal(const TextBytes<kTextCapacity>& text,
                                  int32_t statedLength) const {
    if (text.length != statedLength) literalLengthDiffersFromStated();
    // The length of the text is the literal's repeat count.
    LayoutBuilder next = withItem(recio::kLiteralKind, true, 0);
    next.putOperand(text.length);
    for (const uint8_t byte : text) next.put(byte);
    return next;
  }

  consteval LayoutBuilder integerField(int32_t width) const {
    LayoutBuilder next = withItem(recio::kIntegerKind, false, 1);
    next.putOperand(width);
    next.hasFields = true;
    return next;
  }

  consteval LayoutBuilder integerFields(int32_t repeat, int32_t width) const {
    LayoutBuilder next = withItem(recio::kIntegerKind, true, 1);
    next.putOperand(repeat);
    next.putOperand(width);
    next.hasFields = true;
    return next;
  }

  consteval LayoutBuilder fixedPointFields(int32_t repeat, int32_t width,
                                           int32_t decimals) const {
    LayoutBuilder next = withItem(recio::kFixedPointKind, true, 2);
    next.putOperand(repeat);
    next.putOperand(width);
    next.putOperand(decimals);
    next.hasFields = true;
    return next;
  }

  consteval LayoutBuilder recordBreak() const {
    return withItem(recio::kRecordBreakKind, false, 0);
  }

  consteval LayoutBuilder skip(int32_t columns) const {
    LayoutBuilder next = withItem(recio::kSkipKind, false, 1);
    next.putOperand(columns);
    return next;
  }

  // backDistance: 0 for a layout without fields; otherwise the layout starts
  // again at its first item, which lies as far back as the back-distance's own
  // offset in the layout.
  consteval LayoutBuilder end(int32_t backDistance) const {
    LayoutBuilder next = withItem(recio::kEndKind, false, 0);
    if (!hasFields && backDistance != 0) backDistanceOfLayoutWithoutFields();
    if (hasFields && backDistance != next.length) backDistanceDiffersFromOffset();
    if (backDistance > 0xFFFF) backDistanceBeyondTwoBytes();
    // Always two bytes, whatever the value: the end item has no operands.
    next.put(static_cast<uint8_t>(backDistance & 0xFF));
    next.put(static_cast<uint8_t>(backDistance >> 8 & 0xFF));
    next.ended = true;
    return next;
  }

 private:
  consteval LayoutBuilder withItem(uint8_t kind, bool repeated, int further) const {
    if (ended) itemAfterEndOfLayout();
    LayoutBuilder next = *this;
    next.put(static_cast<uint8_t>(kind | (repeated ? recio::kRepeatFlag : 0) |
                                  further << recio::kOperandCountShift));
    return next;
  }

  consteval void putOperand(int32_t value) {
    if (value >= -128 && value < recio::kOperandEscape) {
      put(static_cast<uint8_t>(value & 0xFF));
      return;
    }
    put(recio::kOperandEscape);
    const uint32_t wide = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) put(static_cast<uint8_t>(wide >> shift & 0xFF));
  }

  consteval void put(uint8_t byte) {
    if (length >= kCapacity) layoutLongerThanBuilderCapacity();
    bytes[length++] = byte;
  }
};

// The finished layout in an array of its exact size.
template <auto kBuilt>
consteval std::array<uint8_t, kBuilt.length> storedBytes() {
  if (!kBuilt.ended) layoutWithoutEnd();
  std::array<uint8_t, kBuilt.length> stored{};
  for (int32_t at = 0; at < kBuilt.length; ++at) stored[at] = kBuilt.bytes[at];
  return stored;
}

template <std::size_t kLength>
constexpr recio::RecordLayout recordLayoutOf(const std::array<uint8_t, kLength>& stored) {
  return {stored.data(), static_cast<int32_t>(kLength)};
}

}  // namespace layouts

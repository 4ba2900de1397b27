// Builds the stored byte form of a record layout while compiling. Each item is
// added by its own call, in the order of the layout; the calls check what the
// layout's author states alongside (the byte length of every literal), so that a
// slip in a text stops the build instead of shifting a record, and the end item
// works out its back-distance itself. The finished layout is then copied into an
// array of its exact size (storedBytes), or made a RecordLayout at once
// (storedLayout).
//
// Every call is constexpr and meant for constant expressions only (each layout
// is a constexpr variable): a check that fails calls a function that is not
// constexpr, which ends the compilation. (constexpr would say so in the type,
// but clang 14, which builds the fuzz targets, refuses constexpr members that
// call one another.)
#pragma once

#include <array>
#include <cstdint>

#include "layouts/cp866.h"
#include "recio/record_layout.h"

namespace layouts {

// Deliberately not constexpr: each is reached only when a layout is wrong, which
// ends the compilation with the function's name in the compiler's message.
void literalLengthDiffersFromStated();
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
  constexpr LayoutBuilder literal(const char8_t (&utf8)[kSize], int32_t statedLength) const {
    return literal(cp866(utf8), statedLength);
  }

  template <int32_t kTextCapacity>
  constexpr LayoutBuilder literal(const TextBytes<kTextCapacity>& text,
                                  int32_t statedLength) const {
    if (text.length != statedLength) literalLengthDiffersFromStated();
    // The length of the text is the literal's repeat count.
    LayoutBuilder next = withItem(recio::kLiteralKind, true, 0);
    next.putOperand(text.length);
    for (const uint8_t byte : text) next.put(byte);
    return next;
  }

  constexpr LayoutBuilder integerField(int32_t width) const {
    LayoutBuilder next = withItem(recio::kIntegerKind, false, 1);
    next.putOperand(width);
    next.hasFields = true;
    return next;
  }

  constexpr LayoutBuilder integerFields(int32_t repeat, int32_t width) const {
    LayoutBuilder next = withItem(recio::kIntegerKind, true, 1);
    next.putOperand(repeat);
    next.putOperand(width);
    next.hasFields = true;
    return next;
  }

  constexpr LayoutBuilder fixedPointFields(int32_t repeat, int32_t width,
                                           int32_t decimals) const {
    LayoutBuilder next = withItem(recio::kFixedPointKind, true, 2);
    next.putOperand(repeat);
    next.putOperand(width);
    next.putOperand(decimals);
    next.hasFields = true;
    return next;
  }

  constexpr LayoutBuilder recordBreak() const {
    return withItem(recio::kRecordBreakKind, false, 0);
  }

  constexpr LayoutBuilder skip(int32_t columns) const {
    LayoutBuilder next = withItem(recio::kSkipKind, false, 1);
    next.putOperand(columns);
    return next;
  }

  // A layout with fields starts again at its first item, which lies as far back
  // as the back-distance's own offset in the layout; one without fields has no
  // reversion point, back-distance 0.
  constexpr LayoutBuilder end() const {
    LayoutBuilder next = withItem(recio::kEndKind, false, 0);
    const int32_t backDistance = hasFields ? next.length : 0;
    if (backDistance > 0xFFFF) backDistanceBeyondTwoBytes();
    // Always two bytes, whatever the value: the end item has no operands.
    next.put(static_cast<uint8_t>(backDistance & 0xFF));
    next.put(static_cast<uint8_t>(backDistance >> 8 & 0xFF));
    next.ended = true;
    return next;
  }

 private:
  constexpr LayoutBuilder withItem(uint8_t kind, bool repeated, int further) const {
    if (ended) itemAfterEndOfLayout();
    LayoutBuilder next = *this;
    next.put(static_cast<uint8_t>(kind | (repeated ? recio::kRepeatFlag : 0) |
                                  further << recio::kOperandCountShift));
    return next;
  }

  constexpr void putOperand(int32_t value) {
    if (value >= -128 && value < recio::kOperandEscape) {
      put(static_cast<uint8_t>(value & 0xFF));
      return;
    }
    put(recio::kOperandEscape);
    const uint32_t wide = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) put(static_cast<uint8_t>(wide >> shift & 0xFF));
  }

  constexpr void put(uint8_t byte) {
    if (length >= kCapacity) layoutLongerThanBuilderCapacity();
    bytes[length++] = byte;
  }
};

// The finished layout in an array of its exact size.
template <auto kBuilt>
constexpr std::array<uint8_t, kBuilt.length> storedBytes() {
  if (!kBuilt.ended) layoutWithoutEnd();
  std::array<uint8_t, kBuilt.length> stored{};
  for (int32_t at = 0; at < kBuilt.length; ++at) stored[at] = kBuilt.bytes[at];
  return stored;
}

template <std::size_t kLength>
constexpr recio::RecordLayout recordLayoutOf(const std::array<uint8_t, kLength>& stored) {
  return {stored.data(), static_cast<int32_t>(kLength)};
}

// The stored bytes of a built layout, one array per layout for the whole program.
template <auto kBuilt>
inline constexpr std::array<uint8_t, kBuilt.length> kStoredBytes = storedBytes<kBuilt>();

// The RecordLayout of a built layout, for a layout made in one expression:
//   storedLayout<LayoutBuilder<>{}.integerField(4).end()>()
template <auto kBuilt>
constexpr recio::RecordLayout storedLayout() {
  return recordLayoutOf(kStoredBytes<kBuilt>);
}

}  // namespace layouts

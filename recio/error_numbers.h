// The numbers of the run-time errors, apart from the end of the run that
// reports them, so that a step which only finds an error (the conversion of a
// field) names it without reaching up to the ends of the run.
#pragma once

#include <cstdint>

namespace recio {

// Run-time error numbers. This program's own layouts and statements never meet
// 6206, 6207 or 6509, and it never connects enough units for 6418; the services
// keep them because their rules define them, and the unit tests prove each.
constexpr int32_t kErrorIntegerTooLarge = 6100;
constexpr int32_t kErrorNotAnInteger = 6101;
constexpr int32_t kErrorRealWithoutField = 6206;
constexpr int32_t kErrorIntegerWithoutField = 6207;
constexpr int32_t kErrorSecondRadixMark = 6302;
constexpr int32_t kErrorRadixOutOfRange = 6303;
constexpr int32_t kErrorTypedLineTooLong = 6407;
constexpr int32_t kErrorInvalidAccess = 6412;
constexpr int32_t kErrorAccessDenied = 6414;
constexpr int32_t kErrorFileNotFound = 6416;
constexpr int32_t kErrorTooManyOpenFiles = 6417;
constexpr int32_t kErrorNoFreeUnit = 6418;
constexpr int32_t kErrorWriteRefused = 6421;
constexpr int32_t kErrorDiskFull = 6422;
constexpr int32_t kErrorReadFailed = 6500;
constexpr int32_t kErrorEndOfFile = 6501;
constexpr int32_t kErrorZeroRepeat = 6502;
constexpr int32_t kErrorSecondRepeat = 6503;
constexpr int32_t kErrorQuotedValue = 6504;
constexpr int32_t kErrorLiteralInInput = 6509;
constexpr int32_t kErrorNoMemory = 6700;

}  // namespace recio

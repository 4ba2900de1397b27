/*
 * Text goes to stdio byte for byte, so there is nothing to set up first.
 */
#include "platform/text_streams.h"

namespace platform {

void startTextStreams() {}

void putText(std::FILE* stream, const char* text, size_t size) { std::fwrite(text, 1, size, stream); }

}  // namespace platform

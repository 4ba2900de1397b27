#include "draws/layout_walk.h"

namespace draws {

LayoutWalk startWalk(const recio::RecordLayout& layout) { return {layout.bytes, 0, 0}; }

NextField nextField(LayoutWalk& walk) {
  // A repeated field serves target after target.
  if (--walk.repeatLeft > 0) return {0, walk.width};
  int32_t skip = 0;
  for (;;) {
    recio::LayoutItem item;
    const uint8_t* after = recio::decodeItem(walk.cursor, item);
    switch (item.kind) {
      case recio::kSkipKind:
        skip += item.width;
        walk.cursor = after;
        break;
      case recio::kIntegerKind:
        walk.cursor = after;
        walk.repeatLeft = item.repeat;
        walk.width = item.width;
        return {skip, item.width};
      default:
        // The end of the layout (where the reader would go on to the next line),
        // or an item no draws layout holds.
        return {0, 0};
    }
  }
}

}  // namespace draws

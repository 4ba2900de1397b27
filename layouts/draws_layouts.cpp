// The two layouts of the draws file: its header line and one draw line.
#include "layouts/layout_builder.h"
#include "layouts/layouts.h"
#include "layouts/limits.h"

namespace layouts {

namespace {

// Numbers per draw, then the size of the pool they are drawn from.
constexpr auto kHeaderIn = LayoutBuilder<>{}.integerField(kNumbersPerDrawWidth).integerField(kPoolSizeWidth).end();

// The draw's number, two columns nobody reads, then one column per digit.
constexpr auto kDrawIn = LayoutBuilder<>{}
                             .integerField(kDrawNumberWidth)
                             .skip(kColumnsAfterDrawNumber)
                             .integerFields(kDigitColumns, 1)
                             .end();

constexpr auto kHeaderInBytes = storedBytes<kHeaderIn>();
constexpr auto kDrawInBytes = storedBytes<kDrawIn>();

}  // namespace

constinit const RecordLayout HeaderInLayout = recordLayoutOf(kHeaderInBytes);
constinit const RecordLayout DrawInLayout = recordLayoutOf(kDrawInBytes);

}  // namespace layouts

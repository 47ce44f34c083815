// Raster stage: how many rows the scan converters take together, strip after strip: the
// marks of a strip of a 4096-pixel bitmap stay within a core's own cache.
#pragma once

#include <cstdint>

namespace gdi {

inline constexpr std::int64_t kStripRows = 32;
// The sweep's strips, but in a batch kept to whole blocks of kStripRows.
inline constexpr std::int64_t kTallStripRows = 2 * kStripRows;

}  // namespace gdi

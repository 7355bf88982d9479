// STUB: replaced by the pipe size and schedule selector.
#include "aids/sizesel.h"
namespace torvex {
void LoadInsideDiameterTable(std::array<float, kInsideDiameters + 1>&) {}
float SIZESEL(TextScreen&, const std::array<float, kInsideDiameters + 1>&) { return 0; }
}  // namespace torvex

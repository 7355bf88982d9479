#pragma once

#include <optional>
#include <string_view>

namespace torvex::flow {

// Inches nominal (NPS) of a metric nominal size, "DN80" or "dn 80": the DN
// the ASME B36.10M table gives beside each NPS (DN6 for 1/8 to DN900 for 36);
// nothing for a text that is not a DN of the table.
std::optional<float> NominalSizeOfDn(std::string_view text);

// The DN of the table beside a size in inches nominal (NPS): 80 for 3;
// nothing for a size the table does not have.
std::optional<int> DnOfNominalSize(float nps);

// Whether a text is written as a DN ("DN" and a number).
bool WrittenAsDn(std::string_view text);

}  // namespace torvex::flow

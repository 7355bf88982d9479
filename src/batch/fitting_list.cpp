#include "batch/fitting_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/number_format.h"
#include "flow/fittings.h"

namespace torvex {

namespace {

constexpr std::string_view kNumberHeading = "No.";
constexpr std::string_view kNameHeading = "Valve or fitting";
constexpr std::string_view kLdHeading = "L/D";
constexpr std::string_view kGap = "  ";

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

std::string FittingListText() {
  std::array<std::string, kFittingSlots> names;
  std::array<float, kFittingSlots> lengthOverDiameter{};
  flow::FillFittingTable(names, lengthOverDiameter);
  std::size_t nameWidth = kNameHeading.size();
  for (std::size_t slot = 1; slot <= flow::kFittingTypes; ++slot) {
    nameWidth = std::max(nameWidth, WithoutTrailingBlanks(names[slot]).size());
  }
  const auto line = [&](std::string_view number, std::string_view name, std::string_view ld,
                        std::string& out) {
    AppendRightAligned(out, number, kNumberHeading.size());
    out += kGap;
    AppendLeftAligned(out, name, nameWidth);
    out += kGap;
    AppendRightAligned(out, ld, kLdHeading.size());
    out += '\n';
  };
  std::string out;
  line(kNumberHeading, kNameHeading, kLdHeading, out);
  for (std::size_t slot = 1; slot <= flow::kFittingTypes; ++slot) {
    line(std::to_string(slot), WithoutTrailingBlanks(names[slot]),
         ShortestFloatText(lengthOverDiameter[slot]), out);
  }
  return out;
}

}  // namespace torvex

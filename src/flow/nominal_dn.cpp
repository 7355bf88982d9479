#include "flow/nominal_dn.h"

#include <cstddef>

#include "core/cell_text.h"

namespace torvex::flow {

namespace {

struct DnRow {
  int Dn;
  float Nps;
};

// ASME B36.10M, table 1: the DN beside each NPS of the pipe table.
constexpr DnRow kDnRows[] = {
    {6, 0.125f}, {8, 0.25f}, {10, 0.375f}, {15, 0.5f}, {20, 0.75f}, {25, 1},
    {32, 1.25f}, {40, 1.5f}, {50, 2},      {65, 2.5f}, {80, 3},     {90, 3.5f},
    {100, 4},    {125, 5},   {150, 6},     {200, 8},   {250, 10},   {300, 12},
    {350, 14},   {400, 16},  {450, 18},    {500, 20},  {550, 22},   {600, 24},
    {650, 26},   {700, 28},  {750, 30},    {800, 32},  {850, 34},   {900, 36},
};

}  // namespace

bool WrittenAsDn(std::string_view text) {
  text = Trimmed(text);
  return text.size() > 2 && (text[0] == 'D' || text[0] == 'd') &&
         (text[1] == 'N' || text[1] == 'n');
}

std::optional<int> DnOfNominalSize(float nps) {
  for (const DnRow& row : kDnRows) {
    if (row.Nps == nps) return row.Dn;
  }
  return std::nullopt;
}

std::optional<float> NominalSizeOfDn(std::string_view text) {
  if (!WrittenAsDn(text)) return std::nullopt;
  text = Trimmed(Trimmed(text).substr(2));
  if (text.empty() || text.size() > 4) return std::nullopt;
  int dn = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    dn = dn * 10 + (c - '0');
  }
  for (const DnRow& row : kDnRows) {
    if (row.Dn == dn) return row.Nps;
  }
  return std::nullopt;
}

}  // namespace torvex::flow

#include "core/arithmetic.h"

#include <string>

#include "core/traps.h"

namespace torvex {

void ThrowOverflow(const char* calculation) {
  throw FatalError(std::string("Overflow in the ") + calculation);
}

}  // namespace torvex

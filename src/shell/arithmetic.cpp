#include "shell/arithmetic.h"

#include <string>

#include "shell/traps.h"

namespace torvex {

void ThrowOverflow(const char* calculation) {
  throw FatalError(std::string("Overflow in the ") + calculation);
}

}  // namespace torvex

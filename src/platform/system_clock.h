#pragma once

#include "core/clock.h"

namespace torvex {

// The machine's clock in local time.
class SystemClock : public Clock {
 public:
  LocalTime Now() override;
};

}  // namespace torvex

#pragma once

#include <string>

#include "core/machine.h"

namespace torvex {

std::string DateText(const LocalTime& t);  // mm-dd-yyyy
std::string TimeText(const LocalTime& t);  // hh:mm:ss

}  // namespace torvex

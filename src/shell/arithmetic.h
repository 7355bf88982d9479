#pragma once

namespace torvex {

// Rounds the double result of a formula to the 32-bit value that is stored.
// A result that is not a number, or that lies beyond the float range once
// rounded, ends the program: throws FatalError "Overflow in the <calculation>",
// e.g. StoreFloat(x, "liquid calculation"). Results too small for the float
// range round towards zero as usual and are kept.
float StoreFloat(double value, const char* calculation);

}  // namespace torvex

/*
 * Turns the dividend kept by a failed division into an exception.
 */
#include "cost_rules.h"

#include "errors.h"

namespace calc::rules {

void ThrowZeroDivisor(std::int64_t dividend) {
  if (dividend == 0) throw InvalidOpError();
  throw ZeroDivideError();
}

}  // namespace calc::rules

#pragma once

#include "window_port.h"

namespace calc {

// The item controls that an accepted add locks and clearing unlocks, in that order.
inline constexpr Control kItemControls[] = {
    Control::StartCurrentDurabilityEnter, Control::StartMaxDurabilityEnter,
    Control::StartCostEnter,              Control::UseMinimumSearch,
    Control::UseSellingLabel,             Control::NewMaxDurabilityEnter,
    Control::StartSellingPriceEnter,
};

}  // namespace calc

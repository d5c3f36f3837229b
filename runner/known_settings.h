#pragma once
// Every key a --config file may hold and the kind of value each takes (README, Settings).

#include "platform/core/settings.h"

#include <span>

namespace qt::runner {

std::span<const Settings::Known> knownSettings();

} // namespace qt::runner

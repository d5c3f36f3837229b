#pragma once
// Facts about the device the game runs on, as a phone reports them: the model text (maker, then
// model, split by spaces) and the operating-system text (version first, details after a "/").
// The "deviceModel" and "osVersion" settings override what the machine says.

#include <string>

namespace qt {

class Settings;

std::string deviceModel(const Settings& settings);
std::string operatingSystem(const Settings& settings);

} // namespace qt

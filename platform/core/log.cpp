#include "platform/core/log.h"

namespace qt {

void Log::info(const std::string& line) {
    write(false, line);
}
void Log::error(const std::string& line) {
    write(true, line);
}

void Log::write(bool error, const std::string& line) {
    if ((enabled_ || forced_) && sink_) sink_(error, line);
}

} // namespace qt

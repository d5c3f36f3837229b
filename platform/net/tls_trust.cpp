/*
 * Turns the setting into a TlsTrust by trying to open the file; its contents are not checked here.
 */
#include "platform/net/tls_trust.h"

#include "platform/core/log.h"

#include <fstream>

namespace qt::net {

TlsTrust trustFromSetting(const std::string& caFile, Log& log) {
    if (caFile.empty()) return {};
    if (!std::ifstream(caFile)) {
        log.error("web: contentCaFile " + caFile + " cannot be read; trusting the system's authorities only");
        return {};
    }
    return {caFile};
}

} // namespace qt::net

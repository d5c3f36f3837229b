#pragma once
// The connectivity probe: fetches the beginning of a well-known web page (the
// "connectivityProbeUrl" setting) and, when it answers, marks on the menu and on the game manager
// that a connection was confirmed. The probe waits for its answer on the calling thread, for at
// most a few seconds.

#include "platform/core/behaviour.h"

#include <string>

namespace qt {

class FindNet : public Behaviour {
    QT_COMPONENT(FindNet)


    std::span<const Operation> operations() const override;

    // 80 characters of the page (positions the read did not fill hold code 0), or empty text on any
    // failure or a status outside 200 to 298.
    static std::string GetHtmlFromUri(const std::string& resource);
    void checkNetConnection();
};

} // namespace qt

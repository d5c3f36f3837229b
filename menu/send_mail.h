#pragma once
// The feedback and rate controls: a prefilled feedback mail to the "feedbackEmail" setting with
// the device's details, and the game's store page.

#include "platform/core/behaviour.h"

#include <string>

namespace qt {

class SendMail : public Behaviour {
    QT_COMPONENT(SendMail)
    std::string PackageName; // the game's store package id
    std::string email;       // receives the feedback mail

    SendMail();
    void awake() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void EmailUs();
    void GiveStar();
    // Hides the object this control sits on.
    void HidePanel();
    // URL form-data encoding of UTF-8 text, with "%20" for spaces (mail apps show "+" as is).
    static std::string MyEscapeURL(const std::string& text);
};

} // namespace qt

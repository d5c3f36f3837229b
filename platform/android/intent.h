#pragma once
// An intent to start another app's activity, and starting it. The stand-in has no other apps to
// start: it logs "android: start activity ACTION PACKAGE".

#include <string>

namespace qt::android {

struct Intent {
    static constexpr const char* kActionMain = "android.intent.action.MAIN";
    std::string action;
    std::string package; // the app whose activity starts
};

void startActivity(const Intent& intent);

} // namespace qt::android

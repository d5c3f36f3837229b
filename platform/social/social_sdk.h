#pragma once
// The social network's SDK as the game sees it: initialisation, app activation and app events.
// On a phone the network's own SDK fills this; on the desktop the run installs the stand-in of
// analytics_file.h. Main thread only.
//
//   if (social::sdk().isInitialized()) social::sdk().activateApp();
//   else social::sdk().init([] { social::sdk().activateApp(); });

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qt::social {

using Parameters = std::map<std::string, std::string>;

class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool isInitialized() const = 0;
    // `onInitComplete` runs later, on the main thread, once the SDK is ready.
    virtual void init(std::function<void()> onInitComplete) = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const Parameters& parameters) = 0;
};

// The SDK the run installed; without one, an SDK that never becomes ready and records nothing.
SocialSdk& sdk();
// Not owned; nullptr uninstalls.
void install(SocialSdk* installed);

} // namespace qt::social

#pragma once
// The advertising SDK's shared rewarded-video object. Every event arrives on the main
// thread, during a frame; a video that pays raises `rewarded` before `closed`.
//
//   auto& video = ads::rewardedVideo();
//   video.loaded.add([] { ... });
//   video.loadAd(ads::AdRequest{{ads::MediationExtras{{placementId}}}}, adUnitId);
//   if (video.isLoaded()) video.show();

#include <functional>
#include <string>
#include <vector>

namespace qt::ads {

template <class... Args> class Event {
  public:
    void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void clear() { handlers_.clear(); }
    // A handler may subscribe or clear while the event is raised: it runs on a copy.
    void raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& h : handlers)
            h(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Extras for the mediated video network: its placement list.
struct MediationExtras {
    std::vector<std::string> placements;
};

struct AdRequest {
    std::vector<MediationExtras> extras;
};

class RewardedVideo {
  public:
    Event<> loaded;
    Event<const std::string&> failedToLoad; // the SDK's message
    Event<> opening;
    Event<> started;
    Event<const Reward&> rewarded;
    Event<> closed;
    Event<> leftApplication;

    // Later exactly one of `loaded` or `failedToLoad` answers (the stand-in may also never answer).
    void loadAd(const AdRequest& request, const std::string& adUnitId);
    bool isLoaded() const;
    // Shows the loaded video full screen; does nothing without one.
    void show();
};

// The one object for the whole app, per engine: a run of the app (an engine) subscribes afresh
// (the stand-in's settings: stand_in.h).
RewardedVideo& rewardedVideo();

} // namespace qt::ads

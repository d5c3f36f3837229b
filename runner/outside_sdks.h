#pragma once
// The desktop stand-ins of the outside SDKs (social network, push messaging, local
// notifications), installed for the run once the data folder and the settings are known, and
// uninstalled (their threads joined) before the engine goes.

#include <memory>

namespace qt {
class Engine;
}

namespace qt::runner {

class OutsideSdks {
  public:
    explicit OutsideSdks(Engine& engine);
    ~OutsideSdks();
    OutsideSdks(const OutsideSdks&) = delete;
    OutsideSdks& operator=(const OutsideSdks&) = delete;

  private:
    struct StandIns;
    std::unique_ptr<StandIns> standIns_;
};

} // namespace qt::runner

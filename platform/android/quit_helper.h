#pragma once
// The native quit plugin as the bridge reaches it: the static "Instance" of its Java class
// (com.ferncastle.plugins.AN_QuitHelper) yields the plugin object, whose "AN_Exit" finishes the
// hosting activity. The stand-in ends the run at the end of the frame.

namespace qt::android {

class QuitHelper {
  public:
    static QuitHelper& Instance();
    void AN_Exit();
};

} // namespace qt::android

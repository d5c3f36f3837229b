#pragma once
// What the app says of itself: its store package, the name players see and its version.

namespace qt::app {

inline constexpr const char* kPackageName = "com.ferncastle.quarrytrail";
inline constexpr const char* kProductName = "Quarry Trail";
inline constexpr const char* kVersion = "0.1.0";

} // namespace qt::app

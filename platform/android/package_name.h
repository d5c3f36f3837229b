#pragma once
// Android's package-name syntax: two or more segments separated by '.', each a letter followed by
// letters, digits or '_'. Ids from downloaded documents are checked against it before they reach a
// store link or a package-manager query, so no '/', '&', '?' or space can ride along.

#include <string_view>

namespace qt::android {

bool isPackageName(std::string_view id);

} // namespace qt::android

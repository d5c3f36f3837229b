#pragma once
// Text that comes from outside (script keys, file names) is checked before it reaches JSON,
// which holds only valid UTF-8.

#include <string_view>

namespace qt {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace qt

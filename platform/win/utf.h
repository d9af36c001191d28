#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// UTF-8 to UTF-16 for the W functions. Nothing when the text is not valid UTF-8: a replaced
/// character would name another file.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);

/// UTF-16 from the W functions to UTF-8. Nothing when the text holds an unpaired surrogate.
std::optional<std::string> Utf8FromWide(std::wstring_view wide);

}  // namespace platform

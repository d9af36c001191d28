// Recording ports the Windows window's tests hand to the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace win32test {

/// Records every text put on the clipboard and answers a paste with the last one.
class FakeClipboard final : public platform::ClipboardPort {
 public:
  bool SetText(const std::string& utf8) override {
    texts.push_back(utf8);
    return true;
  }
  std::optional<std::string> GetText() override { return texts.empty() ? std::string() : texts.back(); }
  std::vector<std::string> texts;
};

}  // namespace win32test

/*
 * Implements the recording test doubles. The key queue collects UTF-16 units and Drain hands them
 * out oldest first. The engine ports log each queued key and push the unit it types into that
 * queue. The clipboard keeps its texts and reads the last one back trimmed and cut to a character
 * limit. The file port logs every call before it refuses the call, passes it to a real port or
 * keeps the write; DrainInto joins a key queue to a calculator.
 */
#include "tests/support/recording_ports.h"

#include <new>
#include <string_view>
#include <utility>

namespace testsupport {

void QueuedKeys::Post(char16_t unit) {
  // The throw comes before the append, so a failing post leaves units as they were.
  if (failPosts) throw std::bad_alloc();
  units += unit;
}

void QueuedKeys::Queue(platform::QueuedKey key) { units += platform::TypedUnit(key); }

void QueuedKeys::Drain(const std::function<void(char16_t)>& type) {
  // Each unit is removed before type runs, so units that type posts meanwhile are appended and
  // handed over by this same loop; a type that posted on every call would never let it end.
  while (!units.empty()) {
    const char16_t unit = units.front();
    units.erase(0, 1);
    type(unit);
  }
}

void DrainInto(QueuedKeys& keys, engine::Calculator& calc) {
  keys.Drain([&calc](char16_t unit) {
    // Every unit except a Tab reaches Form_KeyPress, in queue order.
    if (unit != u'\t') calc.Form_KeyPress(unit);
  });
}

void RecordingEnginePorts::QueueKey(platform::QueuedKey key) {
  queuedLog.push_back(key);
  keys.Queue(key);
}

bool RecordingClipboard::SetText(const std::string& utf8) {
  if (unavailable) return false;
  texts.push_back(utf8);
  return true;
}

std::optional<std::string> RecordingClipboard::GetText(std::size_t limit) {
  limits.push_back(limit);
  if (failReads) throw std::bad_alloc();
  if (unavailable) return std::nullopt;
  if (texts.empty()) return std::string();
  // as a system's port reads it: the blanks at both ends dropped, cut after `limit` characters
  std::string_view text = windowdef::TrimPasteBlanks(texts.back());
  std::size_t count = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Only bytes that are not UTF-8 continuation bytes (top bits 10) are counted, so each
    // character counts once; for limit 2 on "a€b", 'a' makes 1, the three bytes of € make 2, and
    // 'b' makes 3, which cuts before it and leaves "a€".
    if ((static_cast<unsigned char>(text[k]) & 0xC0U) != 0x80U && ++count > limit) {
      text = text.substr(0, k);
      break;
    }
  }
  // Counts bytes, not characters: the "a€" above adds 4.
  handedOver += text.size();
  return std::string(text);
}

void RecordingClipboard::Hold(std::optional<std::string> text) {
  // Hold(std::nullopt) makes the next reads return nullopt; a held text also clears that state.
  unavailable = !text.has_value();
  texts.clear();
  if (text) texts.push_back(std::move(*text));
}

bool RecordingFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  calls.push_back("write " + path + " [" + bytes + "]");
  // The call is logged before the refusal is checked, so calls lists refused writes while writes
  // does not.
  if (Refuses(path)) return false;
  // When the real port fails, the write is not recorded as kept.
  if (real_ != nullptr && !real_->WriteFileAtomically(path, bytes)) return false;
  writes.push_back({path, bytes});
  return true;
}

platform::WriteError RecordingFiles::SaveFileAtomically(const std::string& path, const std::string& bytes) {
  calls.push_back("save " + path + " [" + bytes + "]");
  if (Refuses(path)) return platform::WriteError::kDenied;
  if (real_ != nullptr) {
    const platform::WriteError error = real_->SaveFileAtomically(path, bytes);
    if (error != platform::WriteError::kNone) return error;
  }
  writes.push_back({path, bytes});
  return platform::WriteError::kNone;
}

bool RecordingFiles::OpenInEditor(const std::string& path, std::function<void(bool ok)> ended) {
  calls.push_back("open " + path);
  opened.push_back(path);
  if (failOpen) return false;
  // The callback is stored only when opening succeeds, so endings is indexed by successful opens
  // while opened also lists the failed ones.
  endings.push_back(std::move(ended));
  return true;
}

void RecordingFiles::EndOpener(std::size_t n, bool ok) {
  // An index past the stored endings, or an empty callback, is ignored.
  if (n < endings.size() && endings[n]) endings[n](ok);
}

}  // namespace testsupport

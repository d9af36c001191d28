#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

/// What was read of the text on the X11 CLIPBOARD selection.
struct X11ClipboardRead {
  enum class Outcome : unsigned char {
    kNoServer,    // no X server to ask (no DISPLAY, or it cannot be reached)
    kUnreadable,  // the owner gave no text, or did not answer in time
    kText,        // `utf8` holds the start of the text (all of it where `whole`)
  };
  Outcome outcome = Outcome::kNoServer;
  std::string utf8;   // whole UTF-8 characters only
  bool whole = true;  // false: the text goes on past `utf8`
};

/// Asks the CLIPBOARD selection's owner on $DISPLAY for its text through a connection of its own,
/// as UTF8_STRING, else STRING, else TEXT, and takes at most `most` bytes of it (of its first
/// piece where the owner hands it over in pieces); waits at most `wait` for each answer. A
/// selection nobody owns reads as an empty text.
X11ClipboardRead ReadX11Clipboard(std::size_t most, std::chrono::milliseconds wait);

}  // namespace platform

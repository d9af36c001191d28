#pragma once

namespace app {

/// Prints why the calculator cannot be shown and how to start it on a virtual display instead;
/// `why` is one line without its end ("no display ... (DISPLAY is not set)").
void PrintDisplayHint(const char* why, const char* program);

/// True when neither a platform nor a display is named: nothing to show the window on.
bool NoDisplayNamed();

/// Holds what the toolkit reports while it connects to the display. Where the display cannot be
/// reached the toolkit gives up with a fatal message about its platform plugin, after which it
/// aborts: instead the program says what is wrong in plain words and ends with code 2, as when
/// no display is set. Costs nothing while the display answers (the check runs only on a fatal
/// message).
class DisplayConnection {
 public:
  explicit DisplayConnection(const char* program);
  /// Gives the messages back to the handler from before, with what was held meanwhile.
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;
};

}  // namespace app

// Recording ports the Windows window's tests hand to the window: the clipboard answers a paste
// with the last text put on it, the file port keeps what it was given to write and open.
#pragma once

#include "tests/support/recording_ports.h"

namespace win32test {

using FakeClipboard = testsupport::RecordingClipboard;
using FakeFiles = testsupport::RecordingFiles;

}  // namespace win32test

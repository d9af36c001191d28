#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/ports.h"

namespace platform {
/// Names a write failure in a test's message.
inline void PrintTo(WriteError error, std::ostream* out) {
  *out << "WriteError " << static_cast<int>(error) << " (" << WriteErrorText(error) << ")";
}
}  // namespace platform

namespace test_files {

/// Returns the whole content of a file, or an empty array when it cannot be read.
QByteArray Read(const QString& path);

/// Writes a file with the given content, replacing it; false on failure.
bool Write(const QString& path, const QByteArray& content);

/// Converts a Qt path to the UTF-8 path the ports take.
std::string Utf8(const QString& path);

/// A folder named by the system's own bytes, which need not be UTF-8, made with the given mode
/// and removed with all it holds when the object goes (QTemporaryDir cannot remove such names).
class NativeFolder {
 public:
  NativeFolder(std::string path, mode_t mode);
  ~NativeFolder();
  NativeFolder(const NativeFolder&) = delete;
  NativeFolder& operator=(const NativeFolder&) = delete;
  /// False when the folder could not be made.
  bool made() const { return made_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool made_;
};

/// Runs the body in a forked child, which ends with the body's result as its exit code, and
/// returns how the child ended: that code, 128 + the signal that ended it, or -1 when no child
/// could be made. Test assertions do not work in the child; it reports through its exit code.
int InChild(const std::function<int()>& body);

/// The exit code of a child that could not drop its privileges.
constexpr int kCannotDrop = 125;

/// Like InChild, but when the tests run as root (as they do in CI) the child first becomes the
/// unprivileged user 65534, so that file permissions bind it as they bind any user.
int AsUnprivilegedUser(const std::function<int()>& body);

/// Hands the folder and everything in it to the user AsUnprivilegedUser runs as (nothing to do
/// unless the tests run as root); false when that fails.
bool GiveToUnprivilegedUser(const QString& path);

}  // namespace test_files

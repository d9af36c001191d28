#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace win_test {

/// A fresh folder under the user's temporary folder, removed with its content when it goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The path of an entry of the folder.
  std::filesystem::path operator/(const std::wstring& name) const { return path_ / name; }
  /// The names of the folder's entries, sorted.
  std::vector<std::wstring> Entries() const;

 private:
  std::filesystem::path path_;
};

/// The whole content of a file; "<unreadable>" when it cannot be read.
std::string Read(const std::filesystem::path& path);

/// Creates or replaces a file with the given content; false on failure.
bool Write(const std::filesystem::path& path, const std::string& content);

/// The UTF-8 path the ports take.
std::string Utf8(const std::filesystem::path& path);

/// The path of this test program.
std::filesystem::path ProgramPath();

/// Waits up to `seconds` for a file to appear; false when it does not.
bool WaitForFile(const std::filesystem::path& path, int seconds);

}  // namespace win_test

/*
 * Helpers the Windows tests share: a fresh temporary folder per fixture, binary whole-file reads
 * and writes, UTF-8 paths for the ports, the program's own path and polling for a file. Failures
 * show as an empty path, false or a marker string, never as exceptions.
 */
#include "win_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace win_test {

TempFolder::TempFolder() {
  // Advanced on every attempt, so one process never reuses a name; the process id keeps parallel
  // test programs apart.
  static unsigned counter = 0;
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = base / (L"bivor-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++));
    if (std::filesystem::create_directory(path_, error)) return;
  }
  // After 100 taken names, the empty path fails the fixtures' SetUp and is skipped by the
  // destructor.
  path_.clear();
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::vector<std::wstring> TempFolder::Entries() const {
  std::vector<std::wstring> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
    names.push_back(entry.path().filename().wstring());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<unreadable>";
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Write(const std::filesystem::path& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  return static_cast<bool>(file.flush());
}

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path ProgramPath() {
  std::wstring path(32768, L'\0');
  // The buffer fits the longest extended path; a return of zero leaves the path empty.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

bool WaitForFile(const std::filesystem::path& path, int seconds) {
  // Polls every 20 ms, 50 times per second, then checks once more when the time is up.
  for (int waited = 0; waited < seconds * 50; ++waited) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(20);
  }
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace win_test

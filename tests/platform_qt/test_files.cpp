/*
 * Gives the Qt platform tests file helpers: whole-file reads and writes through QFile, a folder
 * made from raw native bytes and removed with its contents on destruction, and a runner that forks
 * a child and turns how it ended into an int. AsUnprivilegedUser wraps InChild, and under root the
 * child drops to a fixed uid and gid before running the body. GiveToUnprivilegedUser hands a tree
 * to that same uid and gid, so such a child can use files a root test made.
 */
#include "test_files.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace test_files {
namespace {

constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

}  // namespace

QByteArray Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

std::string Utf8(const QString& path) { return path.toUtf8().toStdString(); }

NativeFolder::NativeFolder(std::string path, mode_t mode)
    : path_(std::move(path)), made_(mkdir(path_.c_str(), mode) == 0) {}

NativeFolder::~NativeFolder() {
  std::error_code ignored;
  // Only a folder this object made is removed, so a folder that already stood at the path is left
  // alone.
  if (made_) std::filesystem::remove_all(path_, ignored);
}

int InChild(const std::function<int()>& body) {
  // Flushing before fork keeps stdio buffers from being copied into the child and written twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // 124 stays the exit code when the body throws.
    int code = 124;
    try {
      code = body();
    } catch (...) {
    }
    std::fflush(nullptr);
    // _exit skips atexit handlers and static destructors, which belong to the parent's copy of the
    // process.
    _exit(code);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child killed by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int AsUnprivilegedUser(const std::function<int()>& body) {
  return InChild([&body] {
    // The groups and gid must go before setuid, since once the uid is no longer root the process
    // cannot change them.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedGroup) != 0 || setuid(kUnprivilegedUser) != 0)) {
      return kCannotDrop;
    }
    return body();
  });
}

bool GiveToUnprivilegedUser(const QString& path) {
  if (geteuid() != 0) return true;
  namespace fs = std::filesystem;
  const fs::path root(QFile::encodeName(path).toStdString());
  std::error_code error;
  // The root is changed first because the iterator yields only entries below it. lchown changes
  // links themselves, not their targets.
  if (lchown(root.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0) return false;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (lchown(it->path().c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0) return false;
  }
  return !error;
}

}  // namespace test_files

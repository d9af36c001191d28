#include "platform/qt/qt_ports.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QString>
#include <QStringView>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <string_view>
#include <memory>
#include <mutex>
#include <system_error>
#include <string_view>
#include <thread>

#include "platform/paste_text.h"
#include "platform/qt/x11_clipboard.h"

extern char** environ;

namespace platform {
namespace {

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// The bytes of another owner's text a paste reads at most: far more than the longest number and
// its blanks, far less than a huge text.
constexpr std::size_t kPasteBytes = std::size_t{64} * 1024;
// How long the owner may take to answer, as Qt's own wait for it.
constexpr std::chrono::milliseconds kOwnerWait{2000};

// Closes the descriptor it holds when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and tells whether the close reported no error (it may report a late write error).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || close(fd) == 0;
  }

 private:
  int fd_;
};

// A write beyond the file size limit (ulimit -f) raises SIGXFSZ, and its default action ends the
// program with the tape in it. Ignored, it leaves the write to fail with EFBIG. A handler that
// someone installed stays.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

// True when no one but this user (and root) can add, remove or rename entries of the open folder.
bool OnlyThisUserWritesIn(int folder) {
  struct stat info {};
  return fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Creates a file of a fresh name in the folder, open for writing; -1 when none can be made.
// O_EXCL makes the call fail on anything already there, a link (even a dangling one) included.
int CreateFreshFile(int folder, const std::string& name, std::string& freshName) {
  static std::atomic<unsigned> counter{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::string stem = "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(now.tv_nsec) + "-";
  for (int attempt = 0; attempt < 32; ++attempt) {
    freshName = stem + std::to_string(counter++) + ".part";
    const int fd = openat(folder, freshName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes what a killed write of `name` left in the folder: files of the fresh names made for
// it, by this user, whose process is gone. A link or anything else of such a name stays, as
// do the files of a write still running; unlinking removes the name alone, never what a link
// points to.
void RemoveStaleFreshFiles(int folder, const std::string& name) {
  const int listing = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  rewinddir(entries);
  while (const dirent* entry = readdir(entries)) {
    const std::optional<std::uint32_t> writer = FreshFileWriter(entry->d_name, name);
    if (!writer || *writer > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max())) continue;
    struct stat info {};
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid()) {
      continue;
    }
    if (kill(static_cast<pid_t>(*writer), 0) == 0 || errno != ESRCH) continue;  // its writer may still run
    unlinkat(folder, entry->d_name, 0);
  }
  closedir(entries);
}

WriteError ErrorOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return WriteError::kDenied;
    case ENOSPC:
    case EDQUOT: return WriteError::kDiskFull;
    case EFBIG: return WriteError::kTooLarge;
    case ENOENT:
    case ENOTDIR: return WriteError::kNoFolder;
    case EISDIR: return WriteError::kNotAFile;
    default: return WriteError::kFailed;
  }
}

// The failure of the last system call.
WriteError LastError() { return ErrorOf(errno); }

// True when this user could not open the existing file for writing. Root could, whatever its
// mode says, so for root a file no one may write counts as read-only: it is kept as it is.
bool IsReadOnly(int folder, const std::string& name, const struct stat& file) {
  if (geteuid() == 0) return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Gives the new file the owner, group and permission bits of the file it replaces, as far as
// this user may: the group's bits fall back to the others' where the group cannot be kept, so
// the replacement is never open to more users than the file was.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return;
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    fstat(fd, &now);
  }
  mode_t mode = old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
  if (now.st_gid != old.st_gid) mode = (mode & ~S_IRWXG) | ((mode & S_IRWXO) << 3);
  fchmod(fd, mode);
}

// Hands an opener's end from the thread that waits for it to the application's thread. The
// receiver lives in the application's thread as a child of the application; it goes with the
// application, or once it has told, and the waiting thread posts to it only while it lives.
class EndRelay {
 public:
  static std::shared_ptr<EndRelay> Make(std::function<void(bool)> ended) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return nullptr;  // no event loop to tell it in
    auto relay = std::make_shared<EndRelay>();
    relay->ended_ = std::move(ended);
    relay->receiver_ = new QObject(application);
    QObject::connect(relay->receiver_, &QObject::destroyed, [weak = std::weak_ptr<EndRelay>(relay)] {
      if (const std::shared_ptr<EndRelay> held = weak.lock()) {
        const std::lock_guard<std::mutex> lock(held->mutex_);
        held->receiver_ = nullptr;
      }
    });
    return relay;
  }

  // Called once, in the waiting thread.
  void Tell(bool ok) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (receiver_ == nullptr) return;
    QObject* receiver = receiver_;
    QMetaObject::invokeMethod(
        receiver,
        [receiver, ended = std::move(ended_), ok] {
          receiver->deleteLater();
          ended(ok);
        },
        Qt::QueuedConnection);
  }

 private:
  std::mutex mutex_;
  QObject* receiver_ = nullptr;
  std::function<void(bool)> ended_;
};

}  // namespace

WriteError QtFiles::Write(const std::string& path, const std::string& bytes, FolderRule rule) {
  IgnoreFileSizeSignal();
  const std::string::size_type slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? std::string(".")
                                 : slash == 0               ? std::string("/")
                                                            : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return WriteError::kNotAFile;

  // Everything below happens in the folder as it was judged, even if its path changes meanwhile.
  const Descriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return LastError();
  if (rule == FolderRule::kThisUserAlone && !OnlyThisUserWritesIn(folder.get())) {
    return WriteError::kDenied;
  }

  // What is at the name now: a link is replaced (never followed), a file keeps its owner and
  // mode, anything else is left alone.
  struct stat old {};
  const bool exists = fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return LastError();
  const bool replacesFile = exists && S_ISREG(old.st_mode);
  if (exists && !replacesFile && !S_ISLNK(old.st_mode)) return WriteError::kNotAFile;
  if (replacesFile && IsReadOnly(folder.get(), name, old)) return WriteError::kDenied;

  RemoveStaleFreshFiles(folder.get(), name);
  std::string freshName;
  Descriptor file(CreateFreshFile(folder.get(), name, freshName));
  if (file.get() < 0) return LastError();
  if (replacesFile) TakeOwnerAndMode(file.get(), old);
  // rename() replaces whatever is at the name, a link itself rather than what it points to.
  errno = 0;
  const bool written = WriteAll(file.get(), bytes) && fsync(file.get()) == 0 && file.Close() &&
                       renameat(folder.get(), freshName.c_str(), folder.get(), name.c_str()) == 0;
  if (!written) {
    const WriteError error = errno != 0 ? LastError() : WriteError::kFailed;
    unlinkat(folder.get(), freshName.c_str(), 0);
    return error;
  }
  fsync(folder.get());  // the new name on disk too; the file is in place either way
  return WriteError::kNone;
}

numbers::Separators QtLocale::UserSeparators() const {
  const QLocale locale = QLocale::system();
  return numbers::Separators{ToUtf8(locale.decimalPoint()), ToUtf8(locale.groupSeparator()),
                             ToUtf8(locale.currencySymbol(QLocale::CurrencySymbol)),
                             ToUtf8(locale.currencySymbol(QLocale::CurrencyIsoCode))};
}

bool QtClipboard::SetText(const std::string& utf8) {
  // Without a GUI application there is no clipboard; QGuiApplication::clipboard() would only warn.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  clipboard->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return true;
}

std::optional<std::string> QtClipboard::GetText(std::size_t limit) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return std::nullopt;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return std::nullopt;
  if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard()) {
    // Qt would fetch another owner's whole text first, a huge one for many seconds: only its start
    // is read, on a connection of our own. Qt's way serves where no X server answers it.
    const X11ClipboardRead read = ReadX11Clipboard(kPasteBytes, kOwnerWait);
    if (read.outcome == X11ClipboardRead::Outcome::kUnreadable) return std::nullopt;
    if (read.outcome == X11ClipboardRead::Outcome::kText) {
      const QString text = QString::fromUtf8(read.utf8.data(), static_cast<qsizetype>(read.utf8.size()));
      const std::u16string_view slice =
          PasteSlice(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())), limit,
                     false, !read.whole);
      const QStringView part(slice.data(), static_cast<qsizetype>(slice.size()));
      // blanks filling all that was read leave the paste unknown
      if (!read.whole && static_cast<std::size_t>(part.toUcs4().size()) < limit) return std::nullopt;
      return part.toUtf8().toStdString();
    }
  }
  // a clipboard nobody owns holds nothing: no data at all, or data without a format
  const QMimeData* data = clipboard->mimeData();
  if (data == nullptr || data->formats().isEmpty()) return std::string();
  if (!data->hasText()) return std::nullopt;
  // Qt hands the whole text over (the program's own copy shared, another owner's converted once);
  // only the part a paste reads is looked at and converted to UTF-8.
  const QString text = data->text();
  const QStringView view(text);
  const std::u16string_view slice =
      PasteSlice(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())), limit);
  return QStringView(slice.data(), static_cast<qsizetype>(slice.size())).toUtf8().toStdString();
}

bool QtFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return Write(path, bytes, FolderRule::kThisUserAlone) == WriteError::kNone;
}

WriteError QtFiles::SaveFileAtomically(const std::string& path, const std::string& bytes) {
  return Write(path, bytes, FolderRule::kWritable);
}

bool QtFiles::OpenInEditor(const std::string& path, std::function<void(bool ok)> ended) {
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  // The opener starts with the signals this program ignores back at their defaults, nothing
  // blocked, and in a session of its own, so that it outlives the calculator's terminal.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  sigaddset(&defaults, SIGPIPE);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  int flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;
#endif
  posix_spawnattr_setflags(&attributes, static_cast<short>(flags));

  // An argument vector: the path is one argument whatever its bytes, and no shell sees it.
  std::string program = "xdg-open";
  std::string argument = path;
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t opener = 0;
  const int error = posix_spawnp(&opener, program.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return false;

  // A thread of its own collects the opener's end, so that it leaves no zombie behind, and
  // tells it to the application's thread when someone asked.
  std::shared_ptr<EndRelay> relay;
  if (ended) relay = EndRelay::Make(std::move(ended));
  try {
    std::thread([opener, relay] {
      int status = 0;
      pid_t endedPid = -1;
      while ((endedPid = waitpid(opener, &status, 0)) < 0 && errno == EINTR) {
      }
      if (relay) relay->Tell(endedPid == opener && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
  } catch (const std::system_error&) {
    // No thread: the opener still runs, and its entry goes when the calculator does; its end is
    // not told.
  }
  return true;
}

}  // namespace platform

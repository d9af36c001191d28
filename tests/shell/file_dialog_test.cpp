// The paper menu's print and save dialogs: they never open a file to pick its icon (a file that
// blocks a reader, a pipe without a writer or a kernel file, would hang the dialog's file model
// for good, and with it the window), and they speak the user's language.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/tape_menu.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

// The names of the entries of a folder that were opened while it was watched.
class OpenedEntries {
 public:
  explicit OpenedEntries(const QString& folder)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        watch_(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS)) {}
  ~OpenedEntries() { close(fd_); }
  OpenedEntries(const OpenedEntries&) = delete;
  OpenedEntries& operator=(const OpenedEntries&) = delete;
  bool watching() const { return fd_ >= 0 && watch_ >= 0; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) names.emplace_back(event->name);  // not the folder itself
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
  int watch_;
};

// Runs `body` on the modal dialog once one is open (from inside its own event loop), looking for
// it every 10 ms a few hundred times.
void WhenADialogOpens(const std::function<void(QDialog*)>& body, int tries = 500) {
  QTimer::singleShot(10, [body, tries] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      body(dialog);
    } else if (tries > 1) {
      WhenADialogOpens(body, tries - 1);
    }
  });
}

class FileDialogTest : public WindowTest, public testing::WithParamInterface<int> {};

TEST_P(FileDialogTest, ListsAFolderWithoutOpeningItsFiles) {
  Clicks("5 +");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  {
    QFile plain(folder.filePath(QStringLiteral("fita")));  // no suffix: only its bytes tell its type
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("5,00 +\r\n");
  }
  ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
  const OpenedEntries opened(folder.path());
  ASSERT_TRUE(opened.watching());

  std::unique_ptr<QMenu> menu(window->tapeMenu().Build(window.get()));
  int models = 0;
  int loaded = 0;
  bool closed = false;
  WhenADialogOpens([&](QDialog* dialog) {
    for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>()) {
      ++models;
      QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [&, path = folder.path()](const QString& p) {
        if (p == path) ++loaded;
      });
      model->setRootPath(folder.path());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded == models; }, 10'000)) << "a file model did not finish the folder";
    dialog->reject();
    closed = true;
  });
  menu->actions().at(GetParam())->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20'000)) << "the dialog did not close";
  EXPECT_GT(models, 0) << "the dialog has no file model";
  EXPECT_EQ(opened.Names(), std::vector<std::string>{});
}

// The dialogs speak the user's language throughout: Qt's own buttons too, not only the titles.
TEST_P(FileDialogTest, SpeaksTheUsersLanguage) {
  Clicks("5 +");
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  std::unique_ptr<QMenu> menu(window->tapeMenu().Build(window.get()));
  QStringList buttons;
  bool closed = false;
  WhenADialogOpens([&](QDialog* dialog) {
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      if (!button->text().isEmpty()) buttons << button->text();
    }
    dialog->reject();
    closed = true;
  });
  menu->actions().at(GetParam())->trigger();
  const bool done = QTest::qWaitFor([&] { return closed; }, 20'000);
  QLocale::setDefault(before);
  ASSERT_TRUE(done) << "no dialog closed";
  EXPECT_TRUE(buttons.contains(QStringLiteral("Cancelar"))) << buttons.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogTest, testing::Values(0, 1), [](const testing::TestParamInfo<int>& entry) {
  return std::string(entry.param == 0 ? "Print" : "Save");
});

}  // namespace
}  // namespace shelltest

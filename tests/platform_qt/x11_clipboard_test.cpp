// Pasting another X11 program's text (xclip, or a small owner of the test's own that hands a large
// text over in pieces): the port reads no more of it than a paste needs.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/qt/qt_ports.h"
#include "tests/engine/engine_rig.h"
#include "window/paste.h"

namespace {

using Clock = std::chrono::steady_clock;

// The CLIPBOARD selection's owner on $DISPLAY.
xcb_window_t ClipboardOwner() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  xcb_window_t owner = XCB_NONE;
  const xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
  if (atom != nullptr) {
    const xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    if (reply != nullptr) owner = reply->owner;
    std::free(const_cast<xcb_get_selection_owner_reply_t*>(reply));
  }
  std::free(const_cast<xcb_intern_atom_reply_t*>(atom));
  xcb_disconnect(c);
  return owner;
}

// An owning program, ended when it goes.
struct Owner {
  ~Owner() {
    process.kill();
    process.waitForFinished();
  }
  QProcess process;
};

// Starts an owner and waits until it owns the clipboard.
std::unique_ptr<Owner> StartOwner(const QString& program, const QStringList& args) {
  const xcb_window_t before = ClipboardOwner();
  auto owner = std::make_unique<Owner>();
  owner->process.setStandardOutputFile(QProcess::nullDevice());
  owner->process.setStandardErrorFile(QProcess::nullDevice());
  owner->process.start(program, args);
  EXPECT_TRUE(owner->process.waitForStarted());
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
  while (ClipboardOwner() == before || ClipboardOwner() == XCB_NONE) {
    if (Clock::now() > deadline) {
      ADD_FAILURE() << program.toStdString() << " did not take the clipboard";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return owner;
}

// xclip owning the clipboard with the text.
std::unique_ptr<Owner> Xclip(const QTemporaryDir& dir, const std::string& text) {
  const QString path = dir.filePath(QStringLiteral("text"));
  std::ofstream(path.toStdString(), std::ios::binary) << text;
  return StartOwner(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet"), path});
}

// Why a paste of the clipboard was refused; nothing when it entered the number.
std::optional<windowdef::PasteRefusal> Paste(platform::ClipboardPort& port) {
  enginetest::Rig rig;
  return windowdef::PasteNumber(port, rig.calc, [] {});
}

class X11Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
  platform::QtClipboard port_;
};

TEST_F(X11Clipboard, APasteReadsAnotherProgramsText) {
  constexpr std::size_t kLimit = 33;
  const std::string fifty(50'000'000, '1');  // NOLINT(bugprone-string-constructor): fifty million ones, on purpose
  const struct {
    const char* name;
    std::string text;
    std::string read;
  } rows[] = {
      {"number", "12,5", "12,5"},
      {"blanks round", "  -1.234,5 \n", "-1.234,5"},
      {"50 MB of digits", fifty, std::string(kLimit, '1')},
      // the first 64 KiB end in blanks, but the text goes on: it is longer than a paste reads
      {"blanks that go on", "7" + std::string(200'000, ' ') + "x", "7" + std::string(kLimit - 1, ' ')},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<Owner> owner = Xclip(dir_, row.text);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(port_.GetText(kLimit), row.read);
    std::printf("%s: read in %.3f s\n", row.name, std::chrono::duration<double>(Clock::now() - start).count());
  }
}

// The text that goes on past the blanks is refused as a whole, never pasted as the number before them.
TEST_F(X11Clipboard, ANumberFollowedByBlanksThatGoOnIsRefused) {
  const std::unique_ptr<Owner> owner = Xclip(dir_, "7" + std::string(200'000, ' ') + "x");
  EXPECT_NE(Paste(port_), std::nullopt);
  const std::unique_ptr<Owner> number = Xclip(dir_, "7" + std::string(20, ' '));
  EXPECT_EQ(Paste(port_), std::nullopt);
}

// A 50 MB text handed over in pieces of 64 KiB, by an owner that serves no second piece until the
// paste has been answered: the paste reads the first piece alone.
TEST_F(X11Clipboard, AHugeTextIsNotFetched) {
  const QString served = dir_.filePath(QStringLiteral("served"));
  const QString hold = dir_.filePath(QStringLiteral("hold"));
  std::ofstream(hold.toStdString()) << "";
  const std::unique_ptr<Owner> owner =
      StartOwner(QStringLiteral(INCR_OWNER),
                 {QStringLiteral("1"), QStringLiteral("50000000"), QStringLiteral("65536"), served, hold});
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(port_.GetText(33), std::string(33, '1'));
  std::printf("read in %.3f s\n", std::chrono::duration<double>(Clock::now() - start).count());
  long long bytes = -1;
  std::ifstream(served.toStdString()) >> bytes;
  EXPECT_EQ(bytes, 65536) << "bytes the owner served";
  QFile::remove(hold);  // the rest goes through unread
}

}  // namespace

/*
 * Builds a calculator window wired to the fixture's recording file and clipboard ports and works
 * it through its real widgets. Clicks splits a token string; a run of digits becomes one NumKey
 * click per digit, and any other word is looked up in kTokens for a control name and index. Click
 * finds that control's table rectangle through Centre, and ClickAt clicks whatever widget lies on
 * top there. Every input helper ends with Settle, so the window has handled queued work before a
 * test checks it.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <map>

#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "shell/twips.h"
#include "window/controls.h"

namespace shelltest {
namespace {

// Token to control name and index; -1 marks a control without an index, matching Click's default.
// std::less<> lets a string_view be looked up without building a string.
const std::map<std::string, std::pair<std::string, std::int16_t>, std::less<>> kTokens = {
    {".", {"Decimal", -1}},    {"+", {"Operator", 0}},    {"-", {"Operator", 1}},       {"x", {"Operator", 2}},
    {"÷", {"Operator", 3}},    {"=", {"Operator", 4}},    {"AC", {"Cancel", -1}},       {"C", {"CancelEntry", -1}},
    {"SQ", {"quadrado", 1}},   {"%", {"percent", 0}},     {"M+", {"MemoKey", 0}},       {"MR", {"MemoKey", 2}},
    {"INV", {"INVERSE", 0}},   {"CUT", {"cmdcut", -1}},   {"BACK", {"cmdvolta", -1}},   {"FWD", {"cmdavanca", -1}},
    {"D0", {"Label4", 0}},     {"D2", {"Label4", 1}},     {"D4", {"Label4", 2}},        {"PON", {"Label4", 4}},
    {"POFF", {"Label4", 5}},   {"NOTE", {"cmdnote", -1}}, {"COPY", {"CopyButton", -1}}, {"OFF", {"cmdoff", -1}},
    {"ABOUT", {"Label5", -1}}, {"MC", {"MemoKey", 3}},
};

}  // namespace

// The window only gets the separators set here, the comma and the point.
void WindowTest::SetUp() {
  shell::WindowServices services;
  services.files = &files;
  services.clipboard = &clipboard;
  services.separators = numbers::Separators{",", "."};
  window = std::make_unique<shell::frmCalculator>(services);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Settle();
}

// The window is destroyed before Settle, so the events its teardown posts are handled before the
// next test starts.
void WindowTest::TearDown() {
  window.reset();
  Settle();
}

// Four rounds, because handling one event can post another that a single pass would leave queued.
void WindowTest::Settle() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

QPoint WindowTest::Centre(std::string_view name, std::int16_t index) {
  const windowdef::ControlDef* def = windowdef::FindControl(name, index);
  EXPECT_NE(def, nullptr) << name;
  // An unknown control fails the test and yields (0,0), the window's top-left corner.
  if (def == nullptr) return {};
  return shell::ToQRect(def->place()).center();
}

void WindowTest::ClickAt(QPoint point, Qt::MouseButton button) {
  // childAt gives the topmost widget, so a covered control gets no click, as with a real mouse.
  QWidget* target = window->childAt(point);
  ASSERT_NE(target, nullptr) << "nothing at " << point.x() << "," << point.y();
  QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window.get(), point));
  Settle();
}

void WindowTest::Click(std::string_view name, std::int16_t index) { ClickAt(Centre(name, index), Qt::LeftButton); }

void WindowTest::Clicks(std::string_view tokens) {
  std::size_t start = 0;
  while (start < tokens.size()) {
    std::size_t end = tokens.find(' ', start);
    if (end == std::string_view::npos) end = tokens.size();
    const std::string_view word = tokens.substr(start, end - start);
    start = end + 1;
    // Doubled blanks give empty words, which are skipped.
    if (word.empty()) continue;
    if (word.find_first_not_of("0123456789") == std::string_view::npos) {
      // "12" clicks NumKey 1 and then NumKey 2.
      for (char digit : word) Click("NumKey", static_cast<std::int16_t>(digit - '0'));
      continue;
    }
    const auto it = kTokens.find(word);
    ASSERT_NE(it, kTokens.end()) << "unknown token " << word;
    Click(it->second.first, it->second.second);
  }
}

void WindowTest::Type(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
  QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
  Settle();
}

void WindowTest::TypeText(const QString& text) {
  for (const QChar c : text) {
    // The focus is read again for each character, since a key can move it.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
    QTest::keyClick(target, c.toLatin1());
    Settle();
  }
}

QString WindowTest::Caption(std::string_view name) const {
  // A control that is not a SkinLabel fails the test and gives an empty caption.
  auto* label = dynamic_cast<shell::SkinLabel*>(window->control(*windowdef::FindControl(name)));
  EXPECT_NE(label, nullptr) << name;
  return label ? label->caption() : QString();
}

std::vector<std::string> WindowTest::ShownLines() const {
  std::vector<std::string> out;
  const shell::TapeView* paper = window->text1();
  // Starts at 1 to skip the paper's empty first line.
  for (std::size_t i = 1; i < paper->lineCount(); ++i) out.push_back(paper->line(i).toStdString());
  return out;
}

QString WindowTest::FocusName() const {
  QWidget* f = window->focusWidget();
  return f ? f->objectName() : QStringLiteral("(none)");
}

}  // namespace shelltest

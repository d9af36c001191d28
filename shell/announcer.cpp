#include "shell/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace shell {
namespace {

// The notification as screen readers see it, named by its sentence.
QAccessibleInterface* NotificationFactory(const QString&, QObject* object) {
  auto* announcer = dynamic_cast<Announcer*>(object);
  if (announcer == nullptr) return nullptr;
  return new QAccessibleWidget(announcer, QAccessible::Notification);
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&NotificationFactory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("Announcer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  // hidden until there is something to tell; being shown is what screen readers hear
  setVisible(false);
}

void Announcer::Announce(const QString& sentence) {
  // hidden first, so that the same sentence twice is shown, and heard, twice
  setVisible(false);
  setAccessibleName(sentence);
  setVisible(true);
}

}  // namespace shell

#include "shell/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace shell {
namespace {

// The alert as screen readers see it: an alert message named by its sentence.
QAccessibleInterface* AlertFactory(const QString&, QObject* object) {
  auto* announcer = dynamic_cast<Announcer*>(object);
  if (announcer == nullptr) return nullptr;
  return new QAccessibleWidget(announcer, QAccessible::AlertMessage);
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&AlertFactory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("Announcer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
}

void Announcer::Announce(const QString& sentence) {
  // the same sentence twice is still a name change, so that it is heard again
  setAccessibleName(QString());
  setAccessibleName(sentence);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace shell

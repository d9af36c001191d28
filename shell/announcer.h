#pragma once

#include <QString>
#include <QWidget>

namespace shell {

/// Tells screen readers a sentence that belongs to no control (why a paste entered nothing): an
/// empty, unpainted alert in the window whose accessible name is the sentence. Each sentence is
/// sent as the alert's name change and an alert event; it stays the alert's name until the next.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* parent);

  /// Makes the sentence the alert's name and announces it.
  void Announce(const QString& sentence);
};

}  // namespace shell

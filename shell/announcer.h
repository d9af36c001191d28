#pragma once

#include <QString>
#include <QWidget>

namespace shell {

/// Tells screen readers a sentence that belongs to no control (why a paste entered nothing): an
/// empty, unpainted notification in the window whose accessible name is the sentence. The
/// desktop's accessibility bus carries no alert event, but it carries a notification being
/// shown, and screen readers read a notification as it shows: so each sentence hides the
/// notification, names it and shows it again. It keeps the sentence until the next one.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* parent);

  /// Makes the sentence the notification's name and shows it anew.
  void Announce(const QString& sentence);
};

}  // namespace shell

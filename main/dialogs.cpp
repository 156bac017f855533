/*
 * Implements the dialog seam with Qt's own modal widgets and the desktop opener; each call runs
 * its own modal loop and returns only when the user closes the window.
 */
#include "main/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace quorbit {

void QtDialogs::ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                            Icon icon) {
  // An empty details string keeps the box free of the unfoldable section, since details are set
  // only when non-empty.
  ShowDetailedMessage(owner, text, caption, icon, QString());
}

void QtDialogs::ShowDetailedMessage(QWidget* owner, const QString& text, const QString& caption,
                                    Icon icon, const QString& details) {
  QMessageBox box(owner);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.setWindowTitle(caption);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  // Every Icon value maps to one QMessageBox icon, Error to Critical.
  switch (icon) {
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  box.exec();
}

QStringList QtDialogs::ChooseFiles(QWidget* owner, const QString& title, const QString& filter) {
  QFileDialog dialog(owner, title, QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setSizeGripEnabled(true);
  // Cancelling or closing the dialog gives an empty list, as the interface promises.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

bool QtDialogs::BrowseForFolder(QWidget* owner, const QString& title, QString* folder) {
  const QString chosen =
      QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::ShowDirsOnly);
  // The folder browser returns an empty name on cancel; *folder is then left untouched.
  if (chosen.isEmpty()) return false;
  *folder = chosen;
  return true;
}

bool QtDialogs::OpenInShell(const QUrl& url) {
  // The desktop's opener is given url.toEncoded(): the escapes of a local name's bytes reach
  // it untouched, where a round trip through text would turn the bytes that are not UTF-8
  // into U+FFFD.
  return QDesktopServices::openUrl(url);
}

}  // namespace quorbit

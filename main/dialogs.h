// The main program's one seam for everything that waits for the user or hands something to
// the desktop: message boxes, the file-open dialog, the folder browser, opening a folder or
// a web page. The windows call these; tests answer them without a modal loop.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace quorbit {

class Dialogs {
 public:
  enum class Icon { None, Information, Warning, Error };

  virtual ~Dialogs() = default;

  // A modal message box with one OK button, owned by owner; returns when it is closed.
  virtual void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                           Icon icon) = 0;
  // The same box with details the user can unfold ("Show Details..."); without details it is
  // ShowMessage.
  virtual void ShowDetailedMessage(QWidget* owner, const QString& text, const QString& caption,
                                   Icon icon, const QString& details) {
    (void)details;
    ShowMessage(owner, text, caption, icon);
  }

  // The file-open dialog: several existing files may be chosen. Empty on cancel.
  virtual QStringList ChooseFiles(QWidget* owner, const QString& title, const QString& filter) = 0;

  // The folder browser. True with *folder set when the user chose a folder.
  virtual bool BrowseForFolder(QWidget* owner, const QString& title, QString* folder) = 0;

  // Opens url in the desktop's handler: a local folder or page as UrlOfLocalPath makes it
  // (its bytes percent-encoded, handed on as they are), or a web address. False when no
  // handler could be started.
  virtual bool OpenInShell(const QUrl& url) = 0;
};

// The real thing: QMessageBox, QFileDialog and QDesktopServices.
class QtDialogs : public Dialogs {
 public:
  void ShowMessage(QWidget* owner, const QString& text, const QString& caption, Icon icon) override;
  void ShowDetailedMessage(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                           const QString& details) override;
  QStringList ChooseFiles(QWidget* owner, const QString& title, const QString& filter) override;
  bool BrowseForFolder(QWidget* owner, const QString& title, QString* folder) override;
  bool OpenInShell(const QUrl& url) override;
};

}  // namespace quorbit

// The window benchmarks' dialogs: files chosen as the benchmark says, boxes only noted.
#pragma once

#include <QStringList>
#include <QUrl>

#include "main/dialogs.h"

namespace bench {

class BenchDialogs : public quorbit::Dialogs {
 public:
  void ShowMessage(QWidget*, const QString& text, const QString&, Icon) override {
    messages.push_back(text);
  }
  QStringList ChooseFiles(QWidget*, const QString&, const QString&) override { return files; }
  bool BrowseForFolder(QWidget*, const QString&, QString*) override { return false; }
  bool OpenInShell(const QUrl&) override { return true; }
  QStringList files;
  QStringList messages;
};

}  // namespace bench

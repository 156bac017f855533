#include "main/local_path.h"

#include <dirent.h>

#include <QFile>
#include <QStringList>
#include <QUrl>

#include "platform/files.h"

namespace quorbit {

namespace {

// The one entry of folder whose name decodes to name, or empty.
std::string EntryShownAs(const std::string& folder, const QString& name) {
  DIR* d = opendir(folder.empty() ? "/" : folder.c_str());
  if (!d) return "";
  std::string found;
  int matches = 0;
  while (dirent* e = readdir(d)) {
    if (QFile::decodeName(QByteArray(e->d_name)) == name) {
      found = e->d_name;
      ++matches;
    }
  }
  closedir(d);
  return matches == 1 ? found : "";
}

}  // namespace

std::string LocalPath(const QString& path) {
  const std::string encoded = QFile::encodeName(path).toStdString();
  if (!path.startsWith('/') || !path.contains(QChar::ReplacementCharacter) ||
      platform::Exists(encoded))
    return encoded;
  std::string local;  // the bytes found so far, without a trailing '/'
  for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
    std::string next = local + "/" + QFile::encodeName(name).toStdString();
    if (!platform::Exists(next) && name.contains(QChar::ReplacementCharacter)) {
      const std::string entry = EntryShownAs(local, name);
      if (entry.empty()) return encoded;
      next = local + "/" + entry;
    }
    local = next;
  }
  // A trailing '/' (a folder typed with one) is kept.
  return path.endsWith('/') ? local + "/" : local;
}

QString Text(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

std::string Bytes(const QString& text) {
  return QFile::encodeName(text).toStdString();
}

std::string LocalFileOfUrl(const QUrl& url) {
  if (!url.isLocalFile()) return "";
  // Fully encoded, the path keeps every byte of the name; decoding the percent signs gives the
  // bytes back whether or not they are valid text.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

}  // namespace quorbit

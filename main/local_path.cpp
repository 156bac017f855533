#include "main/local_path.h"

#include <dirent.h>

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QStringList>
#include <QUrl>

#include "platform/files.h"
#include "platform/folders.h"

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

QUrl UrlOfLocalPath(const std::string& path) {
  if (path.empty()) return QUrl();
  std::string absolute = path;
  if (path.front() != '/') {
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();
    if (ec || current.empty()) return QUrl();
    absolute = platform::WithTrailingSlash(current) + path;
  }
  // QUrl::fromLocalFile takes text, and a byte that is not UTF-8 would come out as the three
  // bytes of U+FFFD, naming nothing. Encoded here, the URL is ASCII; '#', '?' and '%' in a name
  // are escaped like the rest, and a strict parse keeps every escape as it is.
  const QByteArray encoded = QByteArray::fromStdString(absolute).toPercentEncoding("/");
  return QUrl::fromEncoded("file://" + encoded, QUrl::StrictMode);
}

}  // namespace quorbit

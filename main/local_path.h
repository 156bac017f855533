// Between the bytes of names and paths and the text that widgets hold.
#pragma once

#include <string>

#include <QString>
#include <QUrl>

namespace quorbit {

// The bytes of the path, as QFile::encodeName gives them. A name whose bytes are not valid
// UTF-8 does not survive the trip through a QString: each bad byte comes back as U+FFFD and
// the encoded path names nothing. Such a path is looked up again, one name at a time, among
// the entries of its folder whose decoded text is that name; it is kept as encoded when no
// entry or more than one matches.
std::string LocalPath(const QString& path);

// The text of bytes (a path, a reason, a profile value) as the file system's names decode,
// and back; valid UTF-8 makes the trip unchanged.
QString Text(const std::string& bytes);
std::string Bytes(const QString& text);

// The local path of a file:// URL, byte for byte (a percent-encoded byte that is not valid
// UTF-8 stays that byte); empty for any other URL.
std::string LocalFileOfUrl(const QUrl& url);

// The file:// URL of a local path, byte for byte: every byte of the name but letters, digits,
// "-._~" and '/' is percent-encoded, so that a name that is not valid UTF-8 reaches the
// desktop's opener as the bytes it has on disk. The inverse of LocalFileOfUrl. A relative path
// is taken from the current folder; an empty QUrl for an empty path.
QUrl UrlOfLocalPath(const std::string& path);

}  // namespace quorbit

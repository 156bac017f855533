/*
 * Loads a skin from a password-protected theme archive and serves its colours, positions, flags
 * and bitmaps to skinned controls. SetThemeFile looks for the file as given, then by name in the
 * program, Windows and system folders. It reads the file with a Tsk2SkinFileReader, which extracts
 * the member, passes it through a temporary file, and parses it into tables and BMP images. On
 * success the reader goes to the manager, a StyleColors set is derived, and the owner's skinned
 * children that use this theme are restyled. A ThemeLookupOnce on the stack keeps each search's
 * result, so repeats within its scope reuse it.
 */
#include "skin/skin_theme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QWidget>

#include "platform/folders.h"
#include "skin/skin_frame.h"
#include "skin/theme_archive.h"

namespace skin {
namespace {

// No theme archive comes near this; a larger file is not read into memory.
constexpr std::streamoff kMaxArchiveSize = static_cast<std::streamoff>(2 * kMaxSkinDataSize);

// Every read error becomes this one exception, which TsuiFileThemeMgr::Load catches and turns into
// false.
[[noreturn]] void Fail() {
  throw std::runtime_error(
      QCoreApplication::translate("skin::TsuiFileTheme", "Failed to read skin file!")
          .toStdString());
}

std::string ReadArchive(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail();
  // The size comes from seeking to the end. tellg gives -1 on failure, which is refused, as is
  // anything over kMaxArchiveSize, before the buffer is allocated.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxArchiveSize) Fail();
  in.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) Fail();
  return bytes;
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  // O_EXCL fails when the name already exists, O_NOFOLLOW refuses a symbolic link at the path, and
  // mode 0600 limits the file to its owner.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried. A zero or failed write ends the loop, and the short count
    // then makes the result false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // A failed close also counts as failure, even when every byte was written.
  return ::close(fd) == 0 && done == bytes.size();
}

// Removes the extracted skin data however the reading ends.
struct TemporaryFile {
  std::string path;
  // Runs on every way out of the reader's constructor, including the exceptions from Fail, so the
  // extracted file is removed.
  ~TemporaryFile() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// A decimal integer with an optional sign and nothing else.
bool ParseInteger(const std::string& text, int* value) {
  // strtoll skips leading whitespace, but the rest must all be digits and fit 32 bits: "12" and
  // "-3" pass, while "12x", "" and "3000000000" fail.
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || end == text.c_str() || v < INT32_MIN || v > INT32_MAX)
    return false;
  *value = static_cast<int>(v);
  return true;
}

// A theme colour is stored with red in its low byte.
QColor FromThemeColor(int value) {
  // Example: 0x0000ff gives pure red and 0xff0000 pure blue; bits above the third byte are
  // ignored.
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

}  // namespace

std::string TemporaryFolder() {
  // Not QDir::tempPath(): for a TMPDIR that does not exist it gives an empty path, and the
  // file would land in the root folder.
  const char* folder = std::getenv("TMPDIR");
  struct stat st {};
  // TMPDIR is used only when it is absolute and names an existing directory; otherwise /tmp.
  if (folder != nullptr && folder[0] == '/' && stat(folder, &st) == 0 && S_ISDIR(st.st_mode))
    return folder;
  return "/tmp";
}

Tsk2SkinFileReader::Tsk2SkinFileReader(const std::string& path, const std::string& password) {
  const std::string archive = ReadArchive(path);
  std::string member;
  const ArchiveResult result = ExtractSkinData(reinterpret_cast<const uint8_t*>(archive.data()),
                                               archive.size(), password, &member);
  // A size mismatch returns without throwing, before ok_ is set, so Load reports failure without
  // the exception path.
  if (result == ArchiveResult::kSizeMismatch) return;
  if (result != ArchiveResult::kOk) Fail();

  // The skin data goes through a file of its own in the temporary folder, as it always has.
  TemporaryFile extracted;
  // A fresh UUID names the file. Since the file is opened with O_EXCL, a name that already exists
  // fails rather than being reused.
  extracted.path = TemporaryFolder() + "/" + QUuid::createUuid().toString().toStdString();
  if (!WriteNewFile(extracted.path, member)) Fail();
  member.clear();
  std::ifstream in(extracted.path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read that stopped anywhere but at the end of the file fails.
  if (!in.good() && !in.eof()) Fail();
  if (!ParseSkinData(data, &tables_)) Fail();
  // Names are matched upper-cased. When two names differ only in case, the first one met is kept.
  // A bitmap that does not decode as BMP is stored as a null image.
  for (const auto& [name, bytes] : tables_.bitmaps) {
    const QString key = QString::fromStdString(name).toUpper();
    if (bitmaps_.contains(key)) continue;
    bitmaps_.insert(key, QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                          static_cast<int>(bytes.size()), "BMP"));
  }
  ok_ = true;
}

QImage Tsk2SkinFileReader::bitmap(std::string_view name) const {
  // A name that was not stored gives a null image, which callers such as the progress bar treat as
  // no bitmap.
  return bitmaps_.value(QString::fromUtf8(name.data(), static_cast<int>(name.size())).toUpper());
}

bool TsuiFileThemeMgr::Load(const std::string& path, const std::string& password) {
  // A path that is not a regular file fails here, before anything is opened.
  if (!QFileInfo(QFile::decodeName(path.c_str())).isFile()) return false;
  try {
    // The new reader replaces reader_ only once it is built and ok, so a failed load leaves the
    // earlier theme in place.
    auto next = std::make_shared<const Tsk2SkinFileReader>(path, password);
    if (!next->ok()) return false;
    reader_ = std::move(next);
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

// The innermost ThemeLookupOnce. Each one links to the one it hides, so scopes must end in the
// reverse order they began.
ThemeLookupOnce* lookupOnce = nullptr;

}  // namespace

ThemeLookupOnce::ThemeLookupOnce() : outer_(lookupOnce) {
  lookupOnce = this;
}

ThemeLookupOnce::~ThemeLookupOnce() {
  lookupOnce = outer_;
}

TsuiFileTheme::TsuiFileTheme(QWidget* owner)
    : QObject(owner),
      owner_(owner),
      programFolder_(QString::fromStdString(platform::ProgramFolder())),
      colors_(ColorsOf(TsuiUIStyle::DeepBlue)) {}

void TsuiFileTheme::setPassword(const QString& password) {
  password_ = password;
  // A non-empty password retries the current file, which may have failed under the old one;
  // clearing the password retries nothing.
  if (!password_.isEmpty()) SetThemeFile(themeFile_);
}

QString TsuiFileTheme::Find(const QString& path) const {
  if (QFileInfo(path).isFile()) return path;
  // Only the part after the last '/' is tried in the other folders, in the order listed. A path
  // ending in '/' has no name and is not found.
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  if (name.isEmpty()) return QString();
  const QString folders[] = {programFolder_, QString::fromStdString(platform::WindowsFolder()),
                             QString::fromStdString(platform::SystemFolder())};
  for (const QString& folder : folders) {
    const QString there =
        QString::fromStdString(platform::WithTrailingSlash(folder.toStdString())) + name;
    if (QFileInfo(there).isFile()) return there;
  }
  return QString();
}

bool TsuiFileTheme::Take(const QString& candidate,
                         std::shared_ptr<const Tsk2SkinFileReader> reader) {
  if (!reader) {
    // An earlier theme keeps drawing; without one the controls stay DeepBlue.
    if (!manager_.reader()) {
      themeFile_ = candidate;
      ready_ = false;
    }
    return false;
  }
  // Sampled before themeFile_ changes; RefreshControls uses it to repaint frames that showed the
  // previous theme.
  const bool hadThemeFile = !themeFile_.isEmpty();
  manager_.Share(std::move(reader));
  themeFile_ = candidate;
  ready_ = true;
  ReadColors();
  RefreshControls(hadThemeFile);
  return true;
}

void TsuiFileTheme::SetThemeFile(const QString& path) {
  // NUL separators keep the parts apart: path "ab" with folder "c" makes a different key from path
  // "a" with folder "bc".
  const QString question = path + QChar(0) + programFolder_ + QChar(0) + password_;
  if (lookupOnce) {
    for (const ThemeLookupOnce::Found& found : lookupOnce->found_) {
      if (found.question != question) continue;
      // A cached miss, with no candidate file, returns without touching the current theme. A
      // cached hit reuses the same reader, including a null one for a file that failed to load,
      // which Take handles.
      if (!found.candidate.isEmpty()) Take(found.candidate, found.reader);
      return;
    }
  }
  const QString candidate = Find(path);
  std::shared_ptr<const Tsk2SkinFileReader> reader;
  if (!candidate.isEmpty()) {
    // Loaded into a separate manager, so a failure here leaves manager_ and its reader untouched.
    TsuiFileThemeMgr fresh;
    if (fresh.Load(QFile::encodeName(candidate).toStdString(),
                   QFile::encodeName(password_).toStdString()))
      reader = fresh.shared();
  }
  // Recorded before Take, failures included, so the same request inside this scope neither
  // searches nor reads again.
  if (lookupOnce) lookupOnce->found_.push_back({question, candidate, reader});
  if (!candidate.isEmpty()) Take(candidate, std::move(reader));
}

int TsuiFileTheme::IntegerOf(const char* key) const {
  // Gives 0 while no theme is ready, and -1 when the key is absent or not an integer; ReadColors
  // treats negatives as missing.
  if (!ready_ || !manager_.reader()) return 0;
  const auto text = LineValue(manager_.reader()->tables().integers, key);
  int value = 0;
  if (!text || !ParseInteger(*text, &value)) return -1;
  return value;
}

int TsuiFileTheme::GetColor(int index) const {
  // An index outside the key table gives -1, the same as a missing key.
  if (index < 0 || index >= kColorKeyCount) return -1;
  return IntegerOf(kColorKeys[index]);
}

int TsuiFileTheme::GetPosition(int index) const {
  if (index < 0 || index >= kPositionKeyCount) return -1;
  return IntegerOf(kPositionKeys[index]);
}

QImage TsuiFileTheme::GetBitmap(int index) const {
  if (!ready_ || !manager_.reader() || index < 0 || index >= kBitmapKeyCount) return QImage();
  return manager_.reader()->bitmap(kBitmapKeys[index]);
}

bool TsuiFileTheme::GetFlag(int index) const {
  if (!ready_ || !manager_.reader() || index < 0 || index >= kFlagKeyCount) return false;
  const auto text = LineValue(manager_.reader()->tables().bytes, kFlagKeys[index]);
  int value = 0;
  return text && ParseInteger(*text, &value) && value != 0;
}

void TsuiFileTheme::ReadColors() {
  // Starts from DeepBlue, so any colour the theme lacks or garbles keeps DeepBlue's.
  StyleColors c = ColorsOf(TsuiUIStyle::DeepBlue);
  auto take = [this](int key, QColor* field) {
    const int value = GetColor(key);
    if (value < 0) return false;
    *field = FromThemeColor(value);
    return true;
  };
  take(kFormColor, &c.form);
  const bool control = take(kControlColor, &c.control);
  const bool border = take(kControlBorderColor, &c.border);
  take(kControlFontColor, &c.font);
  take(kButtonFontColor, &c.buttonFont);
  take(kTitleFontColor, &c.titleFont);
  // Without a selected-menu colour, the highlight takes the theme's border colour when there is
  // one, else DeepBlue's.
  if (!take(kSelectedMenuColor, &c.highlight) && border) c.highlight = c.border;
  // What the theme does not name follows from what it does.
  if (border) {
    // lighter and darker scale the colour's value: a border of value 200 gives a title gradient
    // from 250 down to about 148.
    c.titleTop = c.border.lighter(125);
    c.titleBottom = c.border.darker(135);
    c.buttonHover = c.border.darker(125);
  }
  if (control) {
    c.buttonTop = c.control.lighter(104);
    c.buttonBottom = c.control.darker(118);
  }
  // The bar gradient always follows the highlight, one and a half times lighter at the top.
  c.barTop = c.highlight.lighter(150);
  c.barBottom = c.highlight;
  colors_ = c;
}

void TsuiFileTheme::RefreshControls(bool hadThemeFile) {
  if (!owner_) return;
  QList<QWidget*> widgets = owner_->findChildren<QWidget*>();
  widgets.prepend(owner_);
  for (QWidget* widget : widgets) {
    auto* skinned = dynamic_cast<Skinned*>(widget);
    if (!skinned || skinned->FileTheme() != this) continue;
    // Only controls already on this theme are touched. Each setFileTheme call runs StyleChanged,
    // so the control repaints from the new reader's colours and bitmaps.
    skinned->setFileTheme(nullptr);
    skinned->setFileTheme(this);
    // A frame that drew an earlier theme lays out and paints its title bar anew.
    if (hadThemeFile && dynamic_cast<SkinFrame*>(widget)) widget->update();
  }
}

// Falls back to DeepBlue whenever FromThemeFile is asked for with no theme attached or none ready.
// So colors() and themeBitmap() reach theme_ only when it is set.
TsuiUIStyle ResolveStyle(const TsuiFileTheme* theme, TsuiUIStyle style) {
  if (style != TsuiUIStyle::FromThemeFile) return style;
  return theme && theme->Ready() ? TsuiUIStyle::FromThemeFile : TsuiUIStyle::DeepBlue;
}

// Unlike RefreshControls, this attaches every skinned control, whatever theme it had before.
void UseThemeFile(QWidget* window, TsuiFileTheme* theme) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (auto* skinned = dynamic_cast<Skinned*>(widget)) skinned->useThemeFile(theme);
  }
}

TsuiFileTheme* Skinned::FileTheme() const {
  return theme_.data();
}

void Skinned::setFileTheme(TsuiFileTheme* theme) {
  // Held as a QPointer, so a destroyed theme reads as null and the control falls back to DeepBlue.
  theme_ = theme;
  StyleChanged();
}

void Skinned::useThemeFile(TsuiFileTheme* theme) {
  style_ = TsuiUIStyle::FromThemeFile;
  theme_ = theme;
  // Restyled even when the look stays: a control restyles what was set on it since it was
  // made (the list's header takes the list's font only so).
  StyleChanged();
}

TsuiUIStyle Skinned::resolvedStyle() const {
  return ResolveStyle(theme_.data(), style_);
}

const StyleColors& Skinned::colors() const {
  const TsuiUIStyle style = resolvedStyle();
  if (style == TsuiUIStyle::FromThemeFile) return theme_->colors();
  return ColorsOf(style);
}

QImage Skinned::themeBitmap(int key) const {
  if (resolvedStyle() != TsuiUIStyle::FromThemeFile) return QImage();
  return theme_->GetBitmap(key);
}

}  // namespace skin

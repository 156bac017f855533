/*
 * Translates values the program stores in English (list entries, profile summaries and failure
 * reasons) into the user's language, and picks and installs that language. DesktopLanguage reads
 * the locale variables and LANGUAGE, normalises each name with LocaleName, and asks LanguageFor to
 * match it against TranslatedLanguages. InstallTranslations then replaces the application's child
 * translators with Qt's catalog and the program's own. EntryText, SummaryText and ReasonText
 * compare their input with English source strings that QT_TRANSLATE_NOOP marks for extraction, and
 * translate through the matching context. Until a translator is installed,
 * QCoreApplication::translate gives back the English source, so every result stays English.
 */
#include "main/ui_language.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include "main/local_path.h"

namespace quorbit {

namespace {

// The list entries that are words rather than numbers with a unit; shown translated.
const char* const kNamedEntries[] = {
    QT_TRANSLATE_NOOP("quorbit::Entries", "Original"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Custom..."),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Mono"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Stereo"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Not available"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "MS MPEG-4 Video Codec V2"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "MPEG4 (DivX/XviD compatible)"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Full Uncompressed"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "XviD MPEG-4 Codec"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "H264/AVC (Advanced Video Coding)"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "MPEG1"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "MPEG2"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "VCD - PAL"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "VCD - NTSC"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "SVCD - PAL"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "SVCD - NTSC"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "DVD - PAL Standard"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "DVD - PAL Widescreen"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "DVD - NTSC Standard"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "DVD - NTSC Widescreen"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Windows Media Video V7"),
    QT_TRANSLATE_NOOP("quorbit::Entries", "Windows Media Video V8"),
};

// The reasons that carry nothing but their own words.
const char* const kFixedReasons[] = {
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the disk is full"),
    QT_TRANSLATE_NOOP("quorbit::Reasons",
                      "the source has no sound, so there is nothing to put in an MP3"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the source has nothing this kind of output can hold"),
    QT_TRANSLATE_NOOP("quorbit::Reasons",
                      "the source is not a video the encoder can read, or it is damaged"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the source cannot be read"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the output folder cannot be written"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the source file is no longer there"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the output folder does not exist"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the source lasts less than one second"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder found no duration"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder made no progress for 1 minute"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder made no progress for 1 second"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder failed"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder wrote no output"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the runner ended without a report"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "its message window could not be opened"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "the output file's name is too long for its folder"),
    QT_TRANSLATE_NOOP("quorbit::Reasons",
                      "a file of this name was made while it converted, and it was left as it is"),
    QT_TRANSLATE_NOOP("quorbit::Reasons",
                      "a file of this name exists and may be unfinished; tick overwrite to "
                      "convert it again"),
    // Why a folder the program keeps its files in cannot be used.
    QT_TRANSLATE_NOOP("quorbit::Reasons", "it has no name"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "it is a symbolic link"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "it is not a folder"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "it belongs to another user"),
    QT_TRANSLATE_NOOP("quorbit::Reasons", "other users can write to it"),
};

// The reasons with a value in them: the English pattern and the text it is worded by.
struct PatternReason {
  // Anchored so it must cover the whole reason; its one capture group is the value that is carried
  // over.
  const char* pattern;
  // The English source with %1 where the captured value goes; it is also the key looked up in
  // "quorbit::Reasons".
  const char* text;
};
const PatternReason kPatternReasons[] = {
    {"^the encoder was ended by signal (\\d+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder was ended by signal %1")},
    {"^the encoder ended with status (\\d+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder ended with status %1")},
    {"^the encoder made no progress for (\\d+) ms$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "the encoder made no progress for %1 ms")},
    {"^the source did not answer for (\\d+) s$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "the source did not answer for %1 s")},
    {"^a symbolic link stands at the output file's name (.+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "a symbolic link stands at the output file's name %1")},
    {"^a folder stands at the output file's name (.+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "a folder stands at the output file's name %1")},
    {"^the output file cannot be made: (.+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "the output file cannot be made: %1")},
    {"^the runner could not be started: (.+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "the runner could not be started: %1")},
    {"^it cannot be created: (.+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "it cannot be created: %1")},
    {"^it cannot be examined: (.+)$",
     QT_TRANSLATE_NOOP("quorbit::Reasons", "it cannot be examined: %1")},
};

// The context must be the same one given to QT_TRANSLATE_NOOP, or the lookup finds nothing and the
// text comes back unchanged.
QString Translated(const char* context, const char* text) {
  return QCoreApplication::translate(context, text);
}

QString Reason(const char* text) {
  return Translated("quorbit::Reasons", text);
}

// Where a Debian system keeps Qt's own translations; a portable copy finds them there too.
QString QtTranslationsFolder() {
  // Asked of the Qt library at run time, so the qtbase_ catalogs are looked for where the running
  // Qt reports them.
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// "de_AT.UTF-8@euro" -> "de_AT".
QString LocaleName(QString value) {
  // Drops the encoding after the first '.', then any modifier after '@': "sr@latin" gives "sr".
  value = value.section('.', 0, 0).section('@', 0, 0);
  // A "pt-BR" spelling becomes "pt_BR", the form the file suffixes use.
  return value.replace('-', '_');
}

// The language quorbit speaks for one locale name; empty when it speaks none of its own for
// it (the next of the user's languages is tried then).
QString LanguageFor(const QString& locale) {
  // C and POSIX name no language, so the caller moves on to its next name.
  if (locale.isEmpty() || locale == "C" || locale == "POSIX") return {};
  // "pt_BR" gives "pt"; lowered so that "DE_de" still finds "de".
  const QString language = locale.section('_', 0, 0).toLower();
  // Answered before the list: English has no catalog, and InstallTranslations loads nothing for
  // "en".
  if (language == "en") return QStringLiteral("en");
  const QStringList known = TranslatedLanguages();
  // Exact matches are tried over the whole list first; only then does "pt_PT" fall through to the
  // second loop and get "pt_BR", and "zh_TW" get "zh_CN".
  for (const QString& candidate : known)
    if (candidate.compare(locale, Qt::CaseInsensitive) == 0) return candidate;
  // A country or script quorbit has no translation of gets the language's own.
  for (const QString& candidate : known)
    if (candidate.section('_', 0, 0) == language) return candidate;
  // A language with no entry at all, such as "it", gives empty.
  return {};
}

}  // namespace

// LanguageFor searches this list, and InstallTranslations needs ":/i18n/quorbit_<name>.qm" in the
// resources for each name, or it returns false.
QStringList TranslatedLanguages() {
  return {"de", "fr", "es", "pt_BR", "ru", "zh_CN", "ja"};
}

QString DesktopLanguage() {
  QString locale;
  // LC_ALL wins over LC_MESSAGES, which wins over LANG; the first one that is non-empty after
  // LocaleName is the locale.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = LocaleName(qEnvironmentVariable(variable));
    if (!locale.isEmpty()) break;
  }
  // Like gettext: the list in LANGUAGE counts only where a locale other than C is set.
  QStringList wanted;
  if (!locale.isEmpty() && locale != "C" && locale != "POSIX")
    wanted = qEnvironmentVariable("LANGUAGE").split(':', Qt::SkipEmptyParts);
  // The locale itself is tried last. With LANG=de_DE.UTF-8 and LANGUAGE=fr:es the result is "fr";
  // with LANG=C, wanted is just "C", which matches nothing, and "en" results.
  wanted << locale;
  for (const QString& one : wanted) {
    // Entries of LANGUAGE are normalised as well, so "es_ES.UTF-8" finds "es".
    const QString language = LanguageFor(LocaleName(one));
    if (!language.isEmpty()) return language;
  }
  return QStringLiteral("en");
}

bool InstallTranslations(QCoreApplication* app, const QString& language) {
  // Whatever language was installed before gives way.
  for (QTranslator* old : app->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
  // English is the program's own; Qt's dialogs have theirs too.
  if (language == "en" || language.isEmpty()) return true;
  // Qt's catalog is optional: if it is missing, this translator stays uninstalled and the call
  // still succeeds.
  auto* qt = new QTranslator(app);
  if (qt->load(QStringLiteral("qtbase_") + language, QtTranslationsFolder()))
    QCoreApplication::installTranslator(qt);
  auto* own = new QTranslator(app);
  // Read from the resources built into the program, not from the disk.
  if (!own->load(QStringLiteral(":/i18n/quorbit_") + language + QStringLiteral(".qm")))
    return false;
  QCoreApplication::installTranslator(own);
  return true;
}

QString EntryText(const std::string& entry) {
  const QString text = Text(entry);
  // A value and its unit ("128 kbps"). Matched by hand: the window shows one at start-up, and
  // a regular expression's first match costs more than the rest of the text.
  static const char* const kUnits[][2] = {
      {" kbps", QT_TRANSLATE_NOOP("quorbit::Entries", "%1 kbps")},
      {" fps", QT_TRANSLATE_NOOP("quorbit::Entries", "%1 fps")},
      {" Hz", QT_TRANSLATE_NOOP("quorbit::Entries", "%1 Hz")}};
  for (const auto& [unit, pattern] : kUnits) {
    // "128 kbps" ends with " kbps", so value is "128" and the result is the translated "%1 kbps"
    // with 128.
    if (!text.endsWith(QLatin1String(unit))) continue;
    const QString value = text.chopped(static_cast<qsizetype>(std::strlen(unit)));
    // The value must be non-empty and contain no space: for "2 x 64 kbps", value is "2 x 64", and
    // the entry falls through to the named list and then comes back unchanged.
    if (!value.isEmpty() &&
        std::none_of(value.begin(), value.end(), [](QChar c) { return c.isSpace(); }))
      return Translated("quorbit::Entries", pattern).arg(value);
  }
  // Compared as bytes with each English source; a match is translated under its own text.
  for (const char* named : kNamedEntries)
    if (entry == named) return Translated("quorbit::Entries", named);
  return text;
}

QString SummaryText(OutputFamily family, const OutputProfile& p) {
  // Every form below carries this audio part; channels go through EntryText, so "Stereo" is
  // translated.
  const QString audio = QCoreApplication::translate("quorbit::Summary", "%1 kbps, %2 Hz, %3")
                            .arg(Text(p.audioBitrate), Text(p.sampleRate), EntryText(p.channels));
  // MP3 has no video part at all.
  if (family == OutputFamily::kMp3)
    return QCoreApplication::translate("quorbit::Summary", "MP3 Audio, %1").arg(audio);
  const QString codec = EntryText(p.videoCodec);
  // In the MPEG family, a codec other than "MPEG1" or "MPEG2" shows only the codec and audio, with
  // no bitrate, rate or size.
  if (family == OutputFamily::kMpeg && p.videoCodec != "MPEG1" && p.videoCodec != "MPEG2")
    return QCoreApplication::translate("quorbit::Summary", "%1, audio %2").arg(codec, audio);
  // MPEG has no "Original" rate, so its rate always shows.
  const bool rate = family == OutputFamily::kMpeg || p.frameRate != kOriginal;
  const bool size = p.frameSize != kOriginal;
  const QString bitrate = Text(p.videoBitrate), fps = Text(p.frameRate);
  const QString width = Text(p.frameWidth), height = Text(p.frameHeight);
  // Each combination is a whole sentence of its own, so a translator may reorder its arguments.
  // With rate and size both "Original" outside MPEG, none of the three conditions holds and the
  // last form is used.
  if (rate && size)
    return QCoreApplication::translate("quorbit::Summary",
                                       "%1, video %2 kbps, %3 fps, %4x%5, audio %6")
        .arg(codec, bitrate, fps, width, height, audio);
  if (rate)
    return QCoreApplication::translate("quorbit::Summary", "%1, video %2 kbps, %3 fps, audio %4")
        .arg(codec, bitrate, fps, audio);
  if (size)
    return QCoreApplication::translate("quorbit::Summary", "%1, video %2 kbps, %3x%4, audio %5")
        .arg(codec, bitrate, width, height, audio);
  return QCoreApplication::translate("quorbit::Summary", "%1, video %2 kbps, audio %3")
      .arg(codec, bitrate, audio);
}

QString ReasonText(const std::string& reason) {
  const QString text = Text(reason);
  // The fixed reasons are tried first, as exact byte matches.
  for (const char* fixed : kFixedReasons)
    if (reason == fixed) return Reason(fixed);
  // A plain reason followed by the encoder's own words, which stay as they are.
  static const QRegularExpression explained("^(.+) \\(encoder: (.+)\\)$");
  // The first group is greedy, so the split falls at the last " (encoder: ". "the encoder failed
  // (encoder: Invalid data)" gives the translated "the encoder failed" and keeps "Invalid data" as
  // it is.
  QRegularExpressionMatch match = explained.match(text);
  if (match.hasMatch())
    return Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "%1 (encoder: %2)"))
        .arg(ReasonText(Bytes(match.captured(1))), match.captured(2));
  // One minute or second is a reason of its own (above); English has no translation to take
  // the forms of a count from.
  static const QRegularExpression stalled(
      "^the encoder made no progress for (\\d+) (minute|second)s$");
  match = stalled.match(text);
  if (match.hasMatch()) {
    // The count goes to translate's plural argument, so "%n" takes the language's form for it. "1
    // minute" never gets here, because the pattern needs a trailing "s".
    const int amount = match.captured(1).toInt();
    return match.captured(2) == "minute"
               ? QCoreApplication::translate("quorbit::Reasons",
                                             "the encoder made no progress for %n minutes", nullptr,
                                             amount)
               : QCoreApplication::translate("quorbit::Reasons",
                                             "the encoder made no progress for %n seconds", nullptr,
                                             amount);
  }
  // The thumbnail's name is kept as it is; the cause is translated by the same function.
  static const QRegularExpression thumbnail("^the thumbnail (.+) could not be made: (.+)$");
  match = thumbnail.match(text);
  if (match.hasMatch())
    return Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "the thumbnail %1 could not be made: %2"))
        .arg(match.captured(1), ReasonText(Bytes(match.captured(2))));
  static const QRegularExpression handed("^the job could not be handed to the runner: (.+)$");
  match = handed.match(text);
  if (match.hasMatch())
    return Reason(QT_TRANSLATE_NOOP("quorbit::Reasons",
                                    "the job could not be handed to the runner: %1"))
        .arg(ReasonText(Bytes(match.captured(1))));
  // What a folder or file the program keeps was found to be, said by the platform.
  static const QRegularExpression systemFolder("^The system folder (.+) cannot be used: (.+)\\.$");
  match = systemFolder.match(text);
  if (match.hasMatch())
    return Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "The system folder %1 cannot be used: %2."))
        .arg(match.captured(1), ReasonText(Bytes(match.captured(2))));
  // For "Cannot open file "/a/b". It is not a regular file.", the groups are "open", "/a/b" and
  // the last sentence.
  static const QRegularExpression fileError("^Cannot (open|create) file \"(.+)\"\\. (.+)$");
  match = fileError.match(text);
  if (match.hasMatch()) {
    QString why = match.captured(3);
    static const QRegularExpression shorter("^The file is shorter than (\\d+) bytes\\.$");
    const QRegularExpressionMatch tooShort = shorter.match(why);
    // Only these two causes are translated; any other cause, such as a system error text, stays in
    // its own words.
    if (why == "It is not a regular file.")
      why = Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "It is not a regular file."));
    else if (tooShort.hasMatch())
      why = Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "The file is shorter than %1 bytes."))
                .arg(tooShort.captured(1));
    return (match.captured(1) == "open"
                ? Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "Cannot open file \"%1\". %2"))
                : Reason(QT_TRANSLATE_NOOP("quorbit::Reasons", "Cannot create file \"%1\". %2")))
        .arg(match.captured(2), why);
  }
  for (const PatternReason& p : kPatternReasons) {
    // Compiled on every call, unlike the static expressions above; only reasons that no earlier
    // form matched get here, such as "the encoder made no progress for 1500 ms".
    match = QRegularExpression(p.pattern).match(text);
    if (match.hasMatch()) return Reason(p.text).arg(match.captured(1));
  }
  // The encoder's own line, or a reason from the system: as it was said.
  return text;
}

}  // namespace quorbit

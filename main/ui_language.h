// The user's language: the translations the program carries, and the words the window puts
// on values that are stored and run in English (list entries, summaries, failure reasons).
#pragma once

#include <string>

#include <QString>
#include <QStringList>

#include "main/output_profile.h"

class QCoreApplication;

namespace quorbit {

// The languages quorbit is translated into, as their file suffixes (de, pt_BR, zh_CN...).
QStringList TranslatedLanguages();

// The first of the desktop's languages (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) that quorbit
// speaks: a translated language, or "en" for English and for any language it does not know.
QString DesktopLanguage();

// Installs the program's and Qt's own translations for language (one of TranslatedLanguages()
// or "en") on app, in place of those installed before. False when the program's own
// translation cannot be loaded: the window then speaks English.
bool InstallTranslations(QCoreApplication* app, const QString& language);

// The words a list shows for one of its entries; what is stored stays the entry itself.
QString EntryText(const std::string& entry);

// The line under the output format: the profile's values in the user's words.
QString SummaryText(OutputFamily family, const OutputProfile& profile);

// A failure reason (as the runner and the queue write them, in English) in the user's words;
// what the encoder itself said is kept as it is.
QString ReasonText(const std::string& reason);

}  // namespace quorbit

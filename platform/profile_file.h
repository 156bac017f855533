// Profile (INI) files: named values in [sections] of a plain text file.
//
// Rules shared by reading and writing:
//  - Section and key names are compared without regard to ASCII case.
//  - Names and values are trimmed of blanks and tabs; after trimming, a value loses one pair of
//    matching surrounding quotes (both " or both ').
//  - Lines end in CR LF, LF or a lone CR; a UTF-8 byte order mark at the start is skipped.
//  - A line whose first non-blank character is ';' is a comment; a line in a section without
//    '=' is ignored, and so is everything before the first section.
//  - Only the first section of a given name counts, and within it only the first key of a
//    given name.
//  - Text is 8-bit and never converted.
//  - Only a regular file (or a link to one) of at most kMaxProfileFileBytes is read. Anything
//    else at the name (a named pipe, a device, a folder, a longer file) reads as a missing
//    file, without waiting on it, and is never replaced by a write.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace platform {

// Room for every profile the programs write many times over (a job's command line is at most
// 64 KiB).
constexpr size_t kMaxProfileFileBytes = size_t{1} << 20;

// Returns the value of key in section of the file at path, or defaultValue when the file,
// the section or the key is missing. Either result keeps at most bufferSize-1 bytes.
std::string ReadProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, size_t bufferSize,
                              const std::string& path);

// Returns the value of key read as a decimal integer with an optional sign, up to the first
// other character ("42A" is 42, "B" is 0); overflow wraps modulo 2^32. A missing file,
// section or key, or an empty value, gives defaultValue.
int ReadProfileInt(const std::string& section, const std::string& key, int defaultValue,
                   const std::string& path);

// Sets key in section to value (written as given), creating the file and the section when
// missing; a new key goes after the last non-blank line of its section. Every other line
// keeps its bytes and new lines take the file's line-end style. The file is replaced
// atomically, so readers see either the old or the new file; a new file gets mode 0600, an
// existing one keeps its mode. Returns false, leaving the file untouched, on failure (a file
// that cannot be read, as above, included).
// The file and the rename are on disk before the call returns, so a crash right after it keeps
// the new contents.
bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

// Replaces the file at path by one holding only section with entries, in their order, as
// "key=value" lines ending in LF: the file WriteProfileString calls for each entry would make
// from a missing file. Atomic for readers; the file gets mode 0600 whatever it had. False,
// leaving the file untouched, on failure.
bool WriteProfileSection(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& path, Durability durability);

}  // namespace platform

/*
 * Pulls the skin data member out of a theme archive held whole in memory. ExtractSkinData checks
 * that the end record closes the file, and FindMember walks the central directory to the member
 * and checks its local header. The stored bytes are then decrypted with TraditionalKeys when the
 * member is flagged encrypted, and handed to Inflate, which demands the declared size and CRC.
 * Every outcome is an ArchiveResult, and *member holds bytes only on kOk.
 */
#include "skin/theme_archive.h"

#include <limits>

#include <zlib.h>

namespace skin {
namespace {

constexpr size_t kEndRecordSize = 22;
constexpr uint32_t kEndRecordSignature = 0x06054b50;
constexpr uint32_t kCentralEntrySignature = 0x02014b50;
constexpr size_t kCentralEntrySize = 46;
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kEncryptionHeaderSize = 12;
constexpr uint16_t kFlagEncrypted = 1u << 0;
constexpr uint16_t kFlagDataDescriptor = 1u << 3;
constexpr uint16_t kFlagStrongEncryption = 1u << 6;
constexpr uint16_t kMethodDeflate = 8;
// A size or offset of this value says the true one is in a ZIP64 record.
constexpr uint32_t kZip64Marker = 0xffffffffu;

// Little-endian, as ZIP stores its fields: bytes 0x34 0x12 give 0x1234.
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// ASCII-only case folding over a name that is not NUL-terminated. The whole name must match the
// whole wanted string, so "SkinData.sk2" matches, while a 13-byte "SKINDATA.SK2X" stops at i = 12
// and fails.
bool SameNameAnyCase(const uint8_t* name, size_t length, const char* wanted) {
  size_t i = 0;
  for (; i < length && wanted[i] != '\0'; ++i) {
    uint8_t a = name[i], b = static_cast<uint8_t>(wanted[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<uint8_t>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return i == length && wanted[i] == '\0';
}

// The skin data member as the central directory records it, and where its bytes lie.
struct Member {
  uint16_t flags = 0, method = 0, time = 0;
  uint32_t crc = 0;
  uint64_t storedSize = 0, size = 0;
  size_t dataOffset = 0;
  size_t dataEnd = 0;  // where the directory begins: the stored bytes lie before it
};

// Finds the skin data member. The directory must hold together: on the one disk, ending where
// the end record begins, with as many entries as the end record counts, each within it; and the
// member's local header must agree with its entry.
ArchiveResult FindMember(const uint8_t* data, size_t size, Member* member) {
  const size_t endOffset = size - kEndRecordSize;
  const uint8_t* end = data + endOffset;
  const uint16_t entries = U16(end + 10);
  const uint32_t directorySize = U32(end + 12), directoryOffset = U32(end + 16);
  // Both disk numbers must be zero and this disk's entry count must equal the total, so split
  // archives are refused. The directory must also end exactly where the end record begins.
  if (U16(end + 4) != 0 || U16(end + 6) != 0 || U16(end + 8) != entries ||
      directoryOffset > endOffset || endOffset - directoryOffset != directorySize)
    return ArchiveResult::kNotAnArchive;
  const uint8_t* found = nullptr;
  size_t offset = directoryOffset;
  // offset never passes endOffset, so the subtractions below cannot wrap. Each entry's fixed part,
  // then its name, extra field and comment, must fit before the end record.
  for (uint16_t i = 0; i < entries; ++i) {
    if (endOffset - offset < kCentralEntrySize) return ArchiveResult::kNotAnArchive;
    const uint8_t* entry = data + offset;
    if (U32(entry) != kCentralEntrySignature) return ArchiveResult::kNotAnArchive;
    const size_t nameLength = U16(entry + 28);
    const size_t variable = nameLength + U16(entry + 30) + U16(entry + 32);
    if (endOffset - offset - kCentralEntrySize < variable) return ArchiveResult::kNotAnArchive;
    if (!found && SameNameAnyCase(entry + kCentralEntrySize, nameLength, kSkinDataMember))
      found = entry;
    offset += kCentralEntrySize + variable;
  }
  // The entries must fill the directory exactly, with no gap or leftover bytes before the end
  // record.
  if (offset != endOffset) return ArchiveResult::kNotAnArchive;
  if (!found) return ArchiveResult::kNoMember;

  member->flags = U16(found + 8);
  member->method = U16(found + 10);
  member->time = U16(found + 12);
  member->crc = U32(found + 16);
  const uint32_t storedSize = U32(found + 20), fullSize = U32(found + 24);
  const uint32_t local = U32(found + 42);
  // A ZIP64 marker in any of the three means the true value is kept elsewhere, so the member is
  // refused as kUnsupported.
  if (storedSize == kZip64Marker || fullSize == kZip64Marker || local == kZip64Marker)
    return ArchiveResult::kUnsupported;
  member->storedSize = storedSize;
  member->size = fullSize;
  const size_t nameLength = U16(found + 28);
  // The local header must start before the directory, with room for its fixed 30 bytes, before its
  // fields at +26 and +28 are read.
  if (local > directoryOffset || directoryOffset - local < kLocalHeaderSize)
    return ArchiveResult::kNotAnArchive;
  const uint8_t* header = data + local;
  const size_t localNameLength = U16(header + 26), localExtra = U16(header + 28);
  // Here the local name must equal the central one byte for byte, not in any case. The method and
  // the encryption flag must agree, and the name and extra field must end before the directory.
  if (U32(header) != kLocalHeaderSignature || U16(header + 8) != member->method ||
      (U16(header + 6) & kFlagEncrypted) != (member->flags & kFlagEncrypted) ||
      localNameLength != nameLength ||
      directoryOffset - local - kLocalHeaderSize < localNameLength + localExtra ||
      std::char_traits<char>::compare(reinterpret_cast<const char*>(header + kLocalHeaderSize),
                                      reinterpret_cast<const char*>(found + kCentralEntrySize),
                                      nameLength) != 0)
    return ArchiveResult::kNotAnArchive;
  // The local extra field may differ in length from the central one, so the data start is taken
  // from the local header.
  member->dataOffset = local + kLocalHeaderSize + localNameLength + localExtra;
  member->dataEnd = directoryOffset;
  return ArchiveResult::kOk;
}
// The traditional PKWARE stream cipher.
class TraditionalKeys {
 public:
  explicit TraditionalKeys(const std::string& password) : table_(get_crc_table()) {
    for (unsigned char c : password) Update(c);
  }
  uint8_t Decrypt(uint8_t c) {
    // The keystream byte depends on k2 alone, and the keys then absorb the plain byte, so bytes
    // must be decrypted strictly in order from the first.
    const uint32_t t = (k2_ | 2u) & 0xffffu;
    const uint8_t plain = static_cast<uint8_t>(c ^ static_cast<uint8_t>((t * (t ^ 1u)) >> 8));
    Update(plain);
    return plain;
  }

 private:
  uint32_t Crc(uint32_t crc, uint8_t c) const {
    return static_cast<uint32_t>(table_[(crc ^ c) & 0xffu]) ^ (crc >> 8);
  }
  void Update(uint8_t c) {
    k0_ = Crc(k0_, c);
    k1_ = (k1_ + (k0_ & 0xffu)) * 134775813u + 1u;
    k2_ = Crc(k2_, static_cast<uint8_t>(k1_ >> 24));
  }

  const z_crc_t* table_;
  uint32_t k0_ = 305419896u, k1_ = 591751049u, k2_ = 878082192u;
};

// Inflates a raw deflate stream into exactly `expected` bytes.
ArchiveResult Inflate(const uint8_t* in, size_t inSize, uint64_t expected, uint32_t crc,
                      std::string* out) {
  // zlib counts input in uInt. The output buffer fits because the caller caps expected at
  // kMaxSkinDataSize.
  if (inSize > std::numeric_limits<uInt>::max()) return ArchiveResult::kTooLarge;
  // One byte more than declared, so that a longer stream shows itself.
  out->assign(static_cast<size_t>(expected) + 1, '\0');
  z_stream zs{};
  if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return ArchiveResult::kDamaged;
  zs.next_in = const_cast<Bytef*>(in);
  zs.avail_in = static_cast<uInt>(inSize);
  zs.next_out = reinterpret_cast<Bytef*>(out->data());
  zs.avail_out = static_cast<uInt>(out->size());
  const int rc = inflate(&zs, Z_FINISH);
  const uint64_t produced = zs.total_out;
  inflateEnd(&zs);
  ArchiveResult result = ArchiveResult::kOk;
  // The overrun test comes first: with expected 100 the buffer holds 101, and a 150-byte stream
  // stops at 101 without Z_STREAM_END. It is reported as kSizeMismatch, not kDamaged; a stream
  // ending at 90 bytes is a mismatch too.
  if (produced > expected) {
    result = ArchiveResult::kSizeMismatch;
  } else if (rc != Z_STREAM_END) {
    result = ArchiveResult::kDamaged;
  } else if (produced != expected) {
    result = ArchiveResult::kSizeMismatch;
  } else {
    out->resize(static_cast<size_t>(expected));
    if (crc32(0L, reinterpret_cast<const Bytef*>(out->data()), static_cast<uInt>(out->size())) !=
        crc)
      result = ArchiveResult::kDamaged;
  }
  if (result != ArchiveResult::kOk) out->clear();
  return result;
}

}  // namespace

ArchiveResult ExtractSkinData(const uint8_t* data, size_t size, const std::string& password,
                              std::string* member) {
  member->clear();
  // The end record must close the file: no comment, nothing after it.
  if (size < kEndRecordSize || data[0] != 'P' || data[1] != 'K')
    return ArchiveResult::kNotAnArchive;
  const uint8_t* end = data + size - kEndRecordSize;
  // A zero comment length pins the end record to the file's last kEndRecordSize bytes, so no
  // search for it is made.
  if (U32(end) != kEndRecordSignature || U16(end + 20) != 0) return ArchiveResult::kNotAnArchive;

  Member m;
  const ArchiveResult found = FindMember(data, size, &m);
  if (found != ArchiveResult::kOk) return found;
  if (m.method != kMethodDeflate) return ArchiveResult::kUnsupported;
  const bool encrypted = (m.flags & kFlagEncrypted) != 0;
  if (encrypted && (m.flags & kFlagStrongEncryption)) return ArchiveResult::kUnsupported;
  // Checked before the size limit, so a missing password is reported even for an oversized member.
  if (encrypted && password.empty()) return ArchiveResult::kNeedsPassword;
  if (m.size > kMaxSkinDataSize) return ArchiveResult::kTooLarge;
  if (m.dataOffset > m.dataEnd || m.dataEnd - m.dataOffset < m.storedSize)
    return ArchiveResult::kDamaged;
  std::string raw(reinterpret_cast<const char*>(data + m.dataOffset),
                  static_cast<size_t>(m.storedSize));

  size_t start = 0;
  if (encrypted) {
    if (raw.size() < kEncryptionHeaderSize) return ArchiveResult::kDamaged;
    TraditionalKeys keys(password);
    // The 12-byte encryption header is decrypted along with the data, since the cipher state runs
    // through it.
    for (char& c : raw) c = static_cast<char>(keys.Decrypt(static_cast<uint8_t>(c)));
    // With a data descriptor the check byte is the high byte of the modification time; otherwise
    // it is the high byte of the CRC. A wrong password can still match this one byte by chance,
    // and is then left to Inflate's checks.
    const uint8_t check = (m.flags & kFlagDataDescriptor) ? static_cast<uint8_t>(m.time >> 8)
                                                          : static_cast<uint8_t>(m.crc >> 24);
    if (static_cast<uint8_t>(raw[kEncryptionHeaderSize - 1]) != check)
      return ArchiveResult::kWrongPassword;
    start = kEncryptionHeaderSize;
  }
  return Inflate(reinterpret_cast<const uint8_t*>(raw.data()) + start, raw.size() - start, m.size,
                 m.crc, member);
}

}  // namespace skin

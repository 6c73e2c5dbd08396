#include "base/cp932.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

namespace hakobune {

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kCp932 = "CP932";
constexpr char16_t kReplacement = u'\uFFFD';

class IconvHandle {
 public:
  // Fails when the system's iconv has no converter between the two (its module is missing).
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw Failure(FailureCode::ConverterMissing, std::string("no iconv conversion from ") + from + " to " + to);
    }
  }
  ~IconvHandle() { iconv_close(handle_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  // Converts what it can, moving the pointers past it; false when it stopped early.
  bool Convert(const char*& in, std::size_t& in_left, char*& out, std::size_t& out_left) {
    char* in_cursor = const_cast<char*>(in);  // iconv takes char** but does not write the input
    const std::size_t result = iconv(handle_, &in_cursor, &in_left, &out, &out_left);
    in = in_cursor;
    return result != static_cast<std::size_t>(-1);
  }

  void Reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t handle_;
};

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool IsLeadByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsNonAsciiTrailByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return b >= 0x80 && b <= 0xFC;
}

// Opening a converter costs more than converting a whole settings item or CSV field, so
// each thread keeps one of each and resets its state before use.
IconvHandle& Cp932Encoder() {
  thread_local IconvHandle encoder(kCp932, kUtf16);
  encoder.Reset();
  return encoder;
}

IconvHandle& Cp932Decoder() {
  thread_local IconvHandle decoder(kUtf16, kCp932);
  decoder.Reset();
  return decoder;
}

// The code page 932 bytes of one character, or an empty text when the character is not
// held: the code page has no bytes for it, or its bytes read back as another character.
std::string EncodeCharacter(char16_t c) {
  IconvHandle& encoder = Cp932Encoder();
  const char* in = reinterpret_cast<const char*>(&c);
  std::size_t in_left = sizeof c;
  char bytes[8];
  char* out = bytes;
  std::size_t out_left = sizeof bytes;
  if (!encoder.Convert(in, in_left, out, out_left) || in_left != 0) return {};
  const std::string encoded(bytes, out);

  IconvHandle& decoder = Cp932Decoder();
  in = encoded.data();
  in_left = encoded.size();
  char16_t read_back[4];
  char* back_out = reinterpret_cast<char*>(read_back);
  std::size_t back_left = sizeof read_back;
  if (!decoder.Convert(in, in_left, back_out, back_left)) return {};
  const bool one_character = back_left == sizeof read_back - sizeof(char16_t);
  if (!one_character || read_back[0] != c) return {};
  return encoded;
}

bool IsAscii(const std::string& bytes) {
  for (const char byte : bytes)
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  return true;
}

}  // namespace

Cp932Encoding EncodeCp932(const std::u16string& text) {
  Cp932Encoding result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // ASCII is code page 932's first half byte for byte (glibc's CP932 keeps \ and ~), and
    // it is most of a CSV file: it needs no trip through iconv.
    if (text[i] < 0x80) {
      result.bytes += static_cast<char>(text[i]);
      continue;
    }
    // Code page 932 lies wholly in the basic plane, so a surrogate pair is never held.
    std::string bytes = IsSurrogate(text[i]) ? std::string() : EncodeCharacter(text[i]);
    if (bytes.empty()) {
      result.bytes.clear();
      result.bad = static_cast<std::int32_t>(i + 1);
      return result;
    }
    result.bytes += bytes;
  }
  return result;
}

std::u16string DecodeCp932(const std::string& bytes) {
  // Code page 932's first half is ASCII byte for byte, as in the encoder.
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  IconvHandle& decoder = Cp932Decoder();
  // Every byte gives at most one UTF-16 code unit: a character of one or two bytes is one
  // unit of the basic plane, and a bad byte is one U+FFFD.
  std::u16string text(bytes.size(), u'\0');
  const char* in = bytes.data();
  std::size_t in_left = bytes.size();
  char* out = reinterpret_cast<char*>(text.data());
  std::size_t out_left = text.size() * sizeof(char16_t);
  while (in_left > 0) {
    if (decoder.Convert(in, in_left, out, out_left)) break;
    // The output holds one unit per input byte, so it never runs out (E2BIG).
    if (errno != EILSEQ && errno != EINVAL) {
      throw Failure(FailureCode::LibraryFailed, "code page 932 decoding stopped unexpectedly");
    }
    // Replace what cannot be read and go on after it. A lead byte with a trail byte that
    // is not ASCII is an unassigned pair: both bytes are bad, so that the trail byte does
    // not turn up as a stray half-width katakana. Otherwise only the one byte is bad, and
    // an ASCII byte after it (a quote, a line break) is read as itself.
    const std::size_t bad_bytes = IsLeadByte(in[0]) && in_left >= 2 && IsNonAsciiTrailByte(in[1]) ? 2 : 1;
    for (std::size_t i = 0; i < bad_bytes; ++i) {
      const char16_t replacement = kReplacement;
      std::memcpy(out, &replacement, sizeof replacement);
      out += sizeof replacement;
      out_left -= sizeof replacement;
    }
    in += bad_bytes;
    in_left -= bad_bytes;
    decoder.Reset();
  }
  text.resize(text.size() - out_left / sizeof(char16_t));
  return text;
}

}  // namespace hakobune

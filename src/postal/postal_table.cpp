#include "postal/postal_table.h"

#include <algorithm>

#include "base/failure.h"

namespace hakobune {

namespace {

constexpr std::string_view kMagic = "HKPOSTAL";
constexpr std::uint32_t kFormat = 1;
constexpr std::uint32_t kLastCode = 9999999;
constexpr std::uint32_t kLastBlock = 99999;
constexpr std::size_t kHeaderSize = 8 + 6 * 4;

[[noreturn]] void Damaged(const std::string& why) {
  throw Failure(FailureCode::InvalidArgument, "postal code table: " + why);
}

}  // namespace

PostalTable PostalTable::Read(const std::filesystem::path& file) {
  return PostalTable(std::make_unique<const MappedFile>(file), nullptr);
}

PostalTable PostalTable::Parse(std::string bytes) {
  return PostalTable(nullptr, std::make_unique<const std::string>(std::move(bytes)));
}

PostalTable::PostalTable(std::unique_ptr<const MappedFile> mapped, std::unique_ptr<const std::string> owned)
    : mapped_(std::move(mapped)), owned_(std::move(owned)), bytes_(mapped_ ? mapped_->bytes() : *owned_) {
  Lay();
  Check();
}

// The file stores its numbers little-endian, whatever the machine's order.
std::uint32_t PostalTable::U32(std::size_t offset) const {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

std::uint16_t PostalTable::U16(std::size_t offset) const {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

void PostalTable::Lay() {
  if (bytes_.size() < kHeaderSize) Damaged("cut off");
  if (bytes_.substr(0, kMagic.size()) != kMagic) Damaged("not a postal code table");
  if (U32(8) != kFormat) Damaged("a format this program does not know");
  name_count_ = U32(12);
  city_count_ = U32(16);
  codes_.count = U32(20);
  blocks_.count = U32(24);
  text_length_ = U32(28);

  // Each part follows the one before; sizes are summed in 64 bits, so that no count in a
  // damaged header can wrap them round.
  std::uint64_t at = kHeaderSize;
  auto take = [&at](std::uint64_t bytes) {
    const std::uint64_t start = at;
    at += bytes;
    return static_cast<std::size_t>(start);
  };
  auto padded = [](std::uint64_t bytes) { return (bytes + 3) / 4 * 4; };
  name_ends_ = take(4 * std::uint64_t{name_count_});
  cities_ = take(8 * std::uint64_t{city_count_});
  for (Rows* rows : {&codes_, &blocks_}) {
    rows->keys = take(4 * std::uint64_t{rows->count});
    rows->towns = take(4 * std::uint64_t{rows->count});
    rows->cities = take(padded(2 * std::uint64_t{rows->count}));
  }
  text_ = take(2 * std::uint64_t{text_length_});
  if (at > bytes_.size()) Damaged("cut off");
  if (at < bytes_.size()) Damaged("more bytes than it lists");
}

// Checked once, so that no lookup can reach past the table.
void PostalTable::Check() const {
  if (codes_.count == 0) Damaged("no postal codes");
  std::uint32_t end = 0;
  for (std::uint32_t number = 0; number < name_count_; ++number) {
    const std::uint32_t next = NameEnd(number);
    if (next < end || next > text_length_) Damaged("names outside the text");
    end = next;
  }
  for (std::uint32_t city = 0; city < city_count_; ++city)
    if (U32(cities_ + 8 * std::size_t{city}) >= name_count_ || U32(cities_ + 8 * std::size_t{city} + 4) >= name_count_)
      Damaged("a city without its names");
  for (auto [rows, last_key] : {std::pair{&codes_, kLastCode}, std::pair{&blocks_, kLastBlock}}) {
    std::uint32_t key = 0;
    for (std::size_t row = 0; row < rows->count; ++row) {
      const std::uint32_t next = U32(rows->keys + 4 * row);
      if (next < key || next > last_key) Damaged("codes out of order");
      key = next;
      if (U32(rows->towns + 4 * row) >= name_count_ || U16(rows->cities + 2 * row) >= city_count_)
        Damaged("a code without its town or city");
    }
  }
}

std::u16string PostalTable::Name(std::uint32_t number) const {
  const std::uint32_t begin = number == 0 ? 0 : NameEnd(number - 1);
  const std::uint32_t end = NameEnd(number);
  std::u16string name(end - begin, u'\0');
  for (std::uint32_t i = 0; i < end - begin; ++i)
    name[i] = static_cast<char16_t>(U16(text_ + 2 * std::size_t{begin + i}));
  return name;
}

void PostalTable::AddPlaces(const Rows& rows, std::uint32_t key, std::vector<PostalPlace>& places) const {
  auto key_of = [this, &rows](std::size_t row) { return U32(rows.keys + 4 * row); };
  // The keys lie in the mapped file, not in a container. A lower bound over a row-number
  // view would say this in one line, but the fuzz build's clang cannot compile libstdc++ 12's
  // views, so the halving is written out.
  std::size_t first = 0;
  for (std::size_t count = rows.count; count > 0;) {
    const std::size_t half = count / 2;
    if (key_of(first + half) < key) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  for (std::size_t row = first; row < rows.count && key_of(row) == key; ++row) {
    const std::size_t city = cities_ + 8 * std::size_t{U16(rows.cities + 2 * row)};
    places.push_back({Name(U32(city)), Name(U32(city + 4)), Name(U32(rows.towns + 4 * row))});
  }
}

std::vector<PostalPlace> PostalTable::Find(std::uint32_t code) const {
  std::vector<PostalPlace> places;
  // A block's town comes first, as the package lists it before the codes' own towns.
  AddPlaces(blocks_, code / 100, places);
  AddPlaces(codes_, code, places);
  return places;
}

}  // namespace hakobune

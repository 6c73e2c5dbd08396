// The postal code table holding any bytes at all, as a damaged or foreign file in its
// place may.
//
// Reading it from memory and through the mapped file ends alike: a table, or the refusal
// of a damaged one (FailureCode::InvalidArgument) and nothing else. A table that is taken
// answers every lookup without reading outside itself, and a code's places are exactly its
// rows: those of its seven digits and those of the block of its first five, as counted
// here straight from the table's key arrays.
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/failure.h"
#include "fuzz_support.h"
#include "postal/postal_table.h"

namespace hakobune::fuzz {
namespace {

constexpr std::size_t kHeaderSize = 8 + 6 * 4;
constexpr std::uint32_t kLastCode = 9999999;

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// The keys of a taken table, found from its header by the layout that
// scripts/update-postal-data.py writes: codes and block keys, each ascending.
struct Keys {
  std::vector<std::uint32_t> codes, blocks;
};

Keys KeysOf(const std::string& bytes) {
  const std::uint64_t names = U32At(bytes, 12), cities = U32At(bytes, 16);
  const std::uint32_t codes = U32At(bytes, 20), blocks = U32At(bytes, 24);
  auto rows_size = [](std::uint64_t count) { return 4 * count + 4 * count + (2 * count + 3) / 4 * 4; };
  Keys keys;
  std::size_t at = static_cast<std::size_t>(kHeaderSize + 4 * names + 8 * cities);
  for (std::uint32_t row = 0; row < codes; ++row) keys.codes.push_back(U32At(bytes, at + 4 * std::size_t{row}));
  at += static_cast<std::size_t>(rows_size(codes));
  for (std::uint32_t row = 0; row < blocks; ++row) keys.blocks.push_back(U32At(bytes, at + 4 * std::size_t{row}));
  return keys;
}

std::optional<PostalTable> Taken(const std::function<PostalTable()>& read) {
  try {
    return read();
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(failure.code() == FailureCode::InvalidArgument);
    return std::nullopt;
  }
}

std::size_t CountOf(const std::vector<std::uint32_t>& keys, std::uint32_t key) {
  std::size_t count = 0;
  for (std::uint32_t each : keys) count += each == key;
  return count;
}

void CheckLookups(const PostalTable& table, const std::string& bytes) {
  const Keys keys = KeysOf(bytes);
  FUZZ_REQUIRE(table.code_rows() == keys.codes.size());
  // Every code the table holds, the codes beside them, every block's first code, and the
  // ends of the range; each code once, so that a run of equal rows costs its length once.
  std::set<std::uint32_t> codes = {0, kLastCode, kLastCode + 1, 0xffffffff};
  for (std::uint32_t code : keys.codes) codes.insert({code, code + 1, code - 1});
  for (std::uint32_t block : keys.blocks) codes.insert({block * 100, block * 100 + 99});
  for (std::uint32_t code : codes) {
    const std::vector<PostalPlace> places = table.Find(code);
    FUZZ_REQUIRE(places.size() == CountOf(keys.blocks, code / 100) + CountOf(keys.codes, code));
  }
}

}  // namespace
}  // namespace hakobune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hakobune;
  static const fuzz::ScratchFolder folder;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<PostalTable> from_memory = fuzz::Taken([&] { return PostalTable::Parse(bytes); });

  // The mapped file is what the window reads; on a RAM folder writing it costs little.
  {
    const std::filesystem::path file = folder.path() / "postal-codes.bin";
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      FUZZ_REQUIRE(out.good());
    }
    const std::optional<PostalTable> mapped = fuzz::Taken([&] { return PostalTable::Read(file); });
    FUZZ_REQUIRE(mapped.has_value() == from_memory.has_value());
    if (mapped) fuzz::CheckLookups(*mapped, bytes);
  }
  if (from_memory) fuzz::CheckLookups(*from_memory, bytes);
  return 0;
}

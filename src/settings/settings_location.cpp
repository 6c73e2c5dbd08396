#include "settings/settings_location.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <system_error>

#include "settings/settings_file.h"

namespace hakobune::settings_location {

namespace {

constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempLetters = 6;
constexpr std::string_view kTempAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kMostLinksFollowed = 40;  // the kernel's own limit

// Where a chain of links ends, for the message: the first name in it that is not a link.
std::filesystem::path EndOfLinks(const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::path at = link;
  for (int hops = 0; hops < kMostLinksFollowed && std::filesystem::is_symlink(at, error); ++hops) {
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) break;
    at = next.is_absolute() ? next : FolderOf(at) / next;
  }
  std::filesystem::path absolute = std::filesystem::absolute(at, error);
  return (error ? at : absolute).lexically_normal();
}

}  // namespace

std::filesystem::path WrittenFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  std::filesystem::path target = std::filesystem::canonical(file, error);
  if (!error) return target;
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
    throw DanglingLink(EndOfLinks(file));
  throw Failure(FailureCode::NoAccess, "cannot follow the link named like the settings file");
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string NewTempFileName(const std::filesystem::path& beside) {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kTempAlphabet.size() - 1);
  std::string name = beside.filename().string() + std::string(kTempInfix);
  for (std::size_t i = 0; i < kTempLetters; ++i) name += kTempAlphabet[letter(random)];
  return name;
}

bool IsTempFileName(const std::string& name, const std::filesystem::path& beside) {
  const std::string prefix = beside.filename().string() + std::string(kTempInfix);
  if (name.size() != prefix.size() + kTempLetters || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return kTempAlphabet.find(c) != std::string_view::npos; });
}

}  // namespace hakobune::settings_location

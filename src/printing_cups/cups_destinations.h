#pragma once
// The destinations that libcups reports (queues, and instances from lpoptions), owned for
// the life of one object and freed with cupsFreeDests.
#include <cups/cups.h>

#include <span>
#include <string>

namespace hakobune {

class CupsDestinations {
 public:
  // Asks the CUPS server in force (CUPS_SERVER, client.conf) for its destinations; an
  // unreachable server gives an empty list, and Reached() tells it from a server that
  // has no printer.
  CupsDestinations();
  ~CupsDestinations();
  CupsDestinations(const CupsDestinations&) = delete;
  CupsDestinations& operator=(const CupsDestinations&) = delete;

  // In the order CUPS gives them.
  std::span<cups_dest_t> All() { return {dests_, static_cast<std::size_t>(count_)}; }
  // The queue itself (not an instance) with this name, or nullptr.
  cups_dest_t* FindQueue(const std::string& name);
  // Writes every destination back as the user's lpoptions.
  bool Save();
  // False when the server could not be reached (it is not running, or its address leads
  // nowhere).
  bool Reached() const { return reached_; }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
  bool reached_ = true;
};

// The value of a destination's option, or "" when it has none.
std::string DestinationOption(const cups_dest_t& dest, const char* option);

}  // namespace hakobune

#include "book/pieces_ahead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace hakobune {

namespace {

// Thrown inside the producer to unwind it once the consumer has failed.
struct Stopped {};

constexpr std::size_t kPiecesWaiting = 2;

}  // namespace

void TakePiecesAhead(const std::function<void(const EntryPieceTaker&)>& produce, const EntryPieceTaker& consume) {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::vector<BookEntry>> waiting;
  bool produced = false, stop = false;
  std::exception_ptr producer_failure;

  std::jthread producer([&] {
    try {
      produce([&](std::span<const BookEntry> piece) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || waiting.size() < kPiecesWaiting; });
        if (stop) throw Stopped{};
        waiting.emplace_back(piece.begin(), piece.end());
        changed.notify_all();
      });
    } catch (const Stopped&) {
    } catch (...) {
      producer_failure = std::current_exception();
    }
    std::lock_guard lock(mutex);
    produced = true;
    changed.notify_all();
  });

  try {
    for (;;) {
      std::vector<BookEntry> piece;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return produced || !waiting.empty(); });
        if (waiting.empty()) break;
        piece = std::move(waiting.front());
        waiting.pop_front();
        changed.notify_all();
      }
      consume(piece);
    }
  } catch (...) {
    {
      std::lock_guard lock(mutex);
      stop = true;
      changed.notify_all();
    }
    producer.join();
    throw;
  }
  producer.join();
  if (producer_failure) std::rethrow_exception(producer_failure);
}

}  // namespace hakobune

#pragma once
// The paper a CUPS queue prints on when a job names none: its size and where its printable
// area starts, as exactly as CUPS describes them.
#include <string>

namespace hakobune {

struct QueuePaper {
  std::string media;          // the name CUPS knows the size by, sent with the job so it keeps this paper
  double width = 0;           // points
  double height = 0;          // points
  double printable_left = 0;  // points from the paper's left edge
  double printable_top = 0;   // points from the paper's top edge
  bool described = true;      // false for the fallback: the queue said nothing of its paper
};

// The queue's default paper: from its PPD (DefaultPageSize with its PaperDimension and
// ImageableArea, the very numbers CUPS's filters place the page with), else from the
// media CUPS reports as its default, else A4 (210 × 297 mm) printable from its corner.
QueuePaper DefaultPaper(const std::string& queue);

// A4 as the fallback gives it.
QueuePaper FallbackPaper();

}  // namespace hakobune

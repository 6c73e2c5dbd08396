#include "printing_cups/pdf_page_box.h"

#include <cmath>

namespace hakobune {
namespace {

QByteArray Hundredths(double points) { return QByteArray::number(std::round(points * 100.0) / 100.0, 'f', 2); }

}  // namespace

bool SetPageBox(QByteArray& pdf, QSize written, QSizeF exact) {
  const QByteArray box = "/MediaBox [0 0 " + QByteArray::number(double(written.width()), 'f') + ' ' +
                         QByteArray::number(double(written.height()), 'f') + ']';
  const qsizetype at = pdf.indexOf(box);
  if (at < 0 || pdf.indexOf(box, at + 1) >= 0) return false;
  QByteArray exact_box = "/MediaBox [0 0 " + Hundredths(exact.width()) + ' ' + Hundredths(exact.height());
  // PDF takes any run of white space between the numbers and the closing bracket.
  if (exact_box.size() + 1 > box.size()) return false;
  exact_box += QByteArray(box.size() - exact_box.size() - 1, ' ') + ']';
  pdf.replace(at, box.size(), exact_box);
  return true;
}

}  // namespace hakobune

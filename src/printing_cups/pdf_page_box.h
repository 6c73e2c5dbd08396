#pragma once
// Qt's PDF engine writes the page box in whole points: QPageSize::sizePoints() is a QSize,
// QPageLayout::fullRectPoints() a QRect, and QPdfEnginePrivate::newPage() stores that size
// for writePage() to print as "/MediaBox [0 0 595.000000 842.000000]". A4 is 595.28 ×
// 841.89 points, and pdftopdf centres a page that is not the paper's size. This puts the
// paper's own size into the box Qt wrote, to the hundredth of a point.
#include <QByteArray>
#include <QSize>
#include <QSizeF>

namespace hakobune {

// Rewrites the one page box of `pdf` that reads `written` (whole points, as Qt wrote it)
// to `exact`, keeping the box's lower-left corner at the origin. The file keeps its length,
// so its cross-reference offsets stay right. False, with `pdf` unchanged, when no such box
// or more than one is found.
bool SetPageBox(QByteArray& pdf, QSize written, QSizeF exact);

}  // namespace hakobune

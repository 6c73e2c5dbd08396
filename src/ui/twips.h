#pragma once
// The fixed layouts' positions and sizes are the design's twips: at the design resolution
// 15 twips make a pixel, and Qt scales pixels on high-DPI screens.
#include <QRect>

namespace hakobune {

inline QRect Twips(int x, int y, int width, int height) { return QRect(x / 15, y / 15, width / 15, height / 15); }

}  // namespace hakobune

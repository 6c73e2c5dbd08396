#pragma once
// The お問合せ番号 box in the main window's status area, under the waybill picture: after a
// print it takes the number pre-printed on the form that went out, typed or read by a USB
// barcode scanner (which types the digits and Enter). Ctrl+T puts the cursor in it. A
// number that is not one is said on one line and stays in the box to be mended; a
// twelve-digit number whose check digit does not match is kept when Enter is pressed on
// it a second time, since a carrier's pad may follow another rule.
#include <QKeySequence>

#include "ui/waybill_window.h"

namespace hakobune {

inline const QKeySequence kTrackingBoxKeys(Qt::CTRL | Qt::Key_T);

// Adds the box to the window; it works once the window has a print keeper.
void AddTrackingBox(WaybillWindow& window);

// Offers the box for the waybill the window printed last (a 再印刷 goes on a new form,
// with a number of its own).
void OfferTrackingNumber(WaybillWindow& window);

// Says on the status line what the keeper has to say after prints made elsewhere (一括印刷,
// 再印刷): where records wait, or that the history took them.
void ShowKeeperNotice(WaybillWindow& window, const QString& done);

}  // namespace hakobune

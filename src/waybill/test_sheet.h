#pragma once
// 試し印刷, the plain-paper test print: the current waybill printed exactly as a real job
// prints it (same printer, offsets and face), together with thin outlines of the form's
// boxes, moved by the offsets like the text, and a millimetre scale along the top and left
// edges of the printable area, with the offsets written under the scale. Held against a
// blank form to the light, the sheet shows how far the offsets must move before a real form
// is spent.
#include "waybill/printing_service.h"
#include "waybill/waybill_form.h"
#include "waybill/waybill_layout.h"

namespace hakobune {

// Runs the test print; a printer failure shows on the print button as a real print's does.
// No printer chosen: nothing happens.
void PrintTestSheet(WaybillForm& form);

// An outline of a box from its top-left corner, one line per side.
void DrawOutline(PrintingService& printer, Position corner, Length width, Length height);

// Ticks every millimetre along the top edge (`length_mm` long) and the left edge
// (`height_mm` long) of the printable area, longer every 5 and 10 mm, the tens numbered.
void DrawMillimetreScale(PrintingService& printer, int length_mm, int height_mm);

// "印刷位置 " and `caption` (→1.0mm ↓0.5mm) at 10 points, under the left edge's scale of
// `height_mm`, so that a sheet kept for later says which offset it was printed with.
void PrintOffsetCaption(PrintingService& printer, const std::u16string& caption, int height_mm);

}  // namespace hakobune

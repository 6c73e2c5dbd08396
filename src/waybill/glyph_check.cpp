// After a check the preview shows what the waybill will print; a character that no font
// draws shows there as an empty box and prints as one. The check does not refuse it (the
// printer may hold a font for it), so the form only notes it, for the window to warn of.
#include <string>

#include "waybill/waybill_form.h"
#include "waybill/waybill_layout.h"

namespace hakobune {

// All captions go in one question: the texts are short, and one question lets the answer
// name each character once however many fields hold it.
void WaybillForm::FindCharactersWithoutGlyph() {
  characters_without_glyph.clear();
  if (glyph_coverage == nullptr) return;
  std::u16string printed;
  for (const WaybillGroup& group : WaybillGroups(*this))
    for (const WaybillItem& item : group.items) printed += item.label->caption;
  characters_without_glyph = glyph_coverage->CharactersWithoutGlyph(face_name, printed);
}

}  // namespace hakobune

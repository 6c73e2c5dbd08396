#include "waybill/applied_verdict.h"

#include <cstddef>

#include "base/text_rules.h"

namespace hakobune {

FieldControls ControlsOfField(WaybillForm& form, Field field) {
  auto& sizes = form.destination_sizes;
  auto& sender_sizes = form.sender_sizes;
  auto& preview = form.preview;
  switch (field) {
    case Field::DestinationPostalCodeSize:
      return {sizes.postal_code, {}, nullptr};
    case Field::DestinationTelephoneSize:
      return {sizes.telephone, {}, nullptr};
    case Field::DestinationAddressSize:
      return {sizes.address, {}, nullptr};
    case Field::DestinationNameSize:
      return {sizes.name, {}, nullptr};
    case Field::DeliveryDateSize:
      return {sizes.delivery_date, {}, nullptr};
    case Field::ItemNameSize:
      return {sizes.item_name, {}, nullptr};
    case Field::DestinationPostalCode:
      return {form.destination.postal_code, preview.destination_postal_code, &sizes.postal_code};
    case Field::DestinationTelephone:
      return {form.destination.telephone, preview.destination_telephone, &sizes.telephone};
    case Field::DestinationAddress:
      return {form.destination.address, preview.destination_address, &sizes.address};
    case Field::DestinationName:
      return {form.destination.name, std::span(&preview.destination_name, 1), &sizes.name};
    case Field::DeliveryDate:
      return {form.delivery_date, preview.delivery_date, &sizes.delivery_date};
    case Field::ItemName:
      return {form.item_name, std::span(&preview.item_name, 1), &sizes.item_name};
    case Field::SenderPostalCodeSize:
      return {sender_sizes.postal_code, {}, nullptr};
    case Field::SenderTelephoneSize:
      return {sender_sizes.telephone, {}, nullptr};
    case Field::SenderAddressSize:
      return {sender_sizes.address, {}, nullptr};
    case Field::SenderNameSize:
      return {sender_sizes.name, {}, nullptr};
    case Field::SenderPostalCode:
      return {form.sender.postal_code, preview.sender_postal_code, &sender_sizes.postal_code};
    case Field::SenderTelephone:
      return {form.sender.telephone, preview.sender_telephone, &sender_sizes.telephone};
    case Field::SenderAddress:
      return {form.sender.address, preview.sender_address, &sender_sizes.address};
    case Field::SenderName:
      return {form.sender.name, std::span(&preview.sender_name, 1), &sender_sizes.name};
  }
  throw Failure(FailureCode::InvalidArgument, "a field without controls");
}

void ApplyVerdict(WaybillForm& form, Field field, const Verdict& verdict) {
  const FieldControls controls = ControlsOfField(form, field);
  if (controls.size_box) {
    const float points = TextToSingle(controls.size_box->text);
    for (Label& label : controls.labels) label.font_size = points;
  }
  controls.box.text = verdict.text;
  for (std::size_t i = 0; i < controls.labels.size(); ++i) controls.labels[i].caption = verdict.captions.at(i);
  // A banded label stands on an ErrorColor band; the others of a banding rule are plain.
  for (std::size_t i = 0; i < verdict.banded.size(); ++i) {
    Label& label = controls.labels[i];
    label.back_style = verdict.banded[i] ? BackStyle::Opaque : BackStyle::Transparent;
    label.back_colour = verdict.banded[i] ? colour::kErrorColor : colour::kWindowBackground;
  }
  controls.box.back_colour = verdict.ok() ? colour::kWindowBackground : colour::kErrorColor;
  if (!verdict.ok() && verdict.focus) form.SetFocus(controls.box);
}

}  // namespace hakobune

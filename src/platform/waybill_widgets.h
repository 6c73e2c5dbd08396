#pragma once
// The widgets of the main window, one for each control of the WaybillForm model, built at
// their fixed positions (twips / 15 = pixels). Every widget carries the control's name as
// its object name, such as "sender.telephone" or "preview.destination_postal_code[0]".
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "app/waybill_fields.h"

namespace hakobune {

struct WaybillWidgets {
  QLabel* waybill_picture = nullptr;
  Preview<QLabel*> preview;
  QLabel* offset_caption = nullptr;

  // Text boxes are QLineEdit, or QPlainTextEdit for the two address boxes.
  AddressFields<QWidget*> destination;
  QWidget* delivery_date = nullptr;
  QWidget* item_name = nullptr;
  AddressFields<QWidget*> sender;
  DestinationSizes<QWidget*> destination_sizes;
  AddressFields<QWidget*> sender_sizes;

  std::array<QRadioButton*, 7> time_band{};
  std::array<QRadioButton*, 3> handling{};
  std::array<QRadioButton*, 3> cool{};
  std::array<QRadioButton*, 2> face{};

  QListWidget* printer_list = nullptr;
  QPushButton* check_destination_button = nullptr;
  QPushButton* check_sender_button = nullptr;
  QPushButton* clear_destination_button = nullptr;
  QPushButton* clear_sender_button = nullptr;
  QPushButton* register_sender_button = nullptr;
  QPushButton* recall_sender_button = nullptr;
  QPushButton* print_button = nullptr;
  QPushButton* offset_left_button = nullptr;
  QPushButton* offset_right_button = nullptr;
  QPushButton* save_offset_button = nullptr;
  QWidget* notice_box = nullptr;
};

// Builds every control of the window as a child of `window` and sets the tab order.
WaybillWidgets BuildWaybillWidgets(QWidget* window);

// Reading and writing a text box's text whatever widget stands for it.
QString BoxText(QWidget* box);
void SetBoxText(QWidget* box, const QString& text);

}  // namespace hakobune

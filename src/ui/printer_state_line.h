#pragma once
// The line under the printer list that says what stands between the operator and a
// print (no printer chosen, the chosen printer gone, the printing service out of reach),
// and after a print that the job left, on which printer and when. The print button and
// the list carry the same words for a screen reader.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include "waybill/waybill_form.h"

namespace hakobune {

// Adds the line to the window, in the free strip under the printer list.
QLabel* AddPrinterStateLine(QWidget* window);

// Shows the form's printer state; `printed` (see PrintedLine), when not empty, takes the
// place of a printer at hand, which otherwise needs no words. The line keeps out of the way
// while the postal code hint in its place has words.
void ShowPrinterState(const WaybillForm& form, const QString& printed, QLabel* line, QPushButton* print_button,
                      QListWidget* printer_list);

// 印刷しました: with the printer and the time of day, for the line after a print.
QString PrintedLine(const std::u16string& printer);

// For the first page in a run that went to a printer describing no paper: where the
// positions were measured from, and how the operator puts the waybill right.
QString PaperAssumedMessage(const QString& printer);

// Why a click on the print button printed nothing, and what to do, for the operator's
// message.
QString WhyNothingPrinted(const WaybillForm& form);

}  // namespace hakobune

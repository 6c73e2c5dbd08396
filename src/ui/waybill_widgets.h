#pragma once
// The widgets of the main window at their fixed positions (twips / 15 = pixels): the
// controls of the model, each named by its object name from the list of controls (such
// as "sender.telephone" or "preview.destination_postal_code[0]"), and the captions,
// frames and pictures around them.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace hakobune {

// Builds every widget of the window as a child of `window` and sets the tab order.
void BuildWaybillWidgets(QWidget* window);

// Gives a caption (a label or an option) the smallest smaller font than it was designed with
// that shows its text whole in its place, in quarter points; its place and size stay. Called
// again whenever its text changes.
void FitCaption(QWidget* caption);

// The picture of the blank waybill on `canvas` with the labels of the checked texts over
// it, each named as in the main window ("preview.destination_name").
void BuildWaybillCanvas(QLabel* canvas);

// Reading and writing a text box's text whatever widget stands for it.
QString BoxText(QWidget* box);
void SetBoxText(QWidget* box, const QString& text);

}  // namespace hakobune

#pragma once
// The widgets of the main window, one for each control of the Form1 model, built at
// their fixed positions (twips / 15 = pixels). Every widget carries the control's name as
// its object name, such as "Text5(1)" or "Label2(0)".
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace hakobune {

struct Form1Widgets {
  QLabel* Picture1 = nullptr;
  std::array<QLabel*, 7> Label2{};
  std::array<QLabel*, 3> Label3{};
  std::array<QLabel*, 3> Label4{};
  QLabel* Label5 = nullptr;
  std::array<QLabel*, 7> Label6{};
  std::array<QLabel*, 3> Label7{};
  std::array<QLabel*, 2> Label8{};
  QLabel* Label9 = nullptr;
  std::array<QLabel*, 2> Label12{};
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  std::array<QLabel*, 6> Label15{};
  QLabel* Label19 = nullptr;
  QLabel* Label44 = nullptr;

  // Text boxes are QLineEdit, or QPlainTextEdit for the two address boxes.
  QWidget* Text1 = nullptr;
  QWidget* Text2 = nullptr;
  QWidget* Text3 = nullptr;
  QWidget* Text4 = nullptr;
  std::array<QWidget*, 4> Text5{};
  QWidget* Text6 = nullptr;
  QWidget* Text7 = nullptr;
  std::array<QWidget*, 6> Text8{};
  std::array<QWidget*, 4> Text9{};

  std::array<QRadioButton*, 7> Option1{};
  std::array<QRadioButton*, 3> Option2{};
  std::array<QRadioButton*, 3> Option3{};
  std::array<QRadioButton*, 2> Option4{};

  QListWidget* prnlist = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command26 = nullptr;
  QPushButton* Command27 = nullptr;
  QPushButton* Command28 = nullptr;
  QWidget* Picture2 = nullptr;
};

// Builds every control of the window as a child of `window` and sets the tab order.
Form1Widgets BuildForm1Widgets(QWidget* window);

// Reading and writing a text box's text whatever widget stands for it.
QString BoxText(QWidget* box);
void SetBoxText(QWidget* box, const QString& text);

}  // namespace hakobune

// The two 削除 buttons: they empty the inputs of one block and nothing else. Preview
// labels, marks, colours, size boxes and the settings file stay as they are.
#include "app/main_window.h"
#include "app/option_groups.h"

namespace hakobune {

void Form1::Test2() {
  for (TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text6, &Text7}) box->text.clear();
  SelectOnly(Option2, Option2[2]);
  SelectOnly(Option1, Option1[6]);
  SelectOnly(Option3, Option3[2]);
}

void Form1::Test3() {
  for (TextBox& box : Text5) box.text.clear();
}

void Form1::Command3_Click() { Test2(); }
void Form1::Command4_Click() { Test3(); }

}  // namespace hakobune

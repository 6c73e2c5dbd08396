#pragma once
// The postal code → address helpers on the main window, for the destination and the
// sender. They find their boxes by object name and add their own controls at free places,
// so the window's layout knows nothing of them:
//   - leaving a postal code box fills an empty address box with the code's address line,
//     its cursor after it, and leaves the focus where the operator sent it; a code of
//     several towns offers a short list when the operator enters the address box;
//   - a 〒→住所 button beside each address box offers the replacement of its first line;
//   - after the destination check, a hint when the address is not in the code's city.
// What to fill, and when, is decided in postal/address_fill.h.
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "postal/postal_directory.h"

namespace hakobune {

class PostalAssist : public QObject {
 public:
  PostalAssist(QWidget* window, const std::filesystem::path& table_file);

  PostalDirectory& directory() { return directory_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Block {
    QLineEdit* postal_code = nullptr;
    QPlainTextEdit* address = nullptr;
    QPushButton* button = nullptr;
    // The towns of a code shared by several, offered when the operator enters the address.
    std::vector<std::u16string> towns_to_offer;
  };

  void Leave(Block& block);
  void OfferTowns(Block& block);
  void OfferReplacement(Block& block);
  void Offer(Block& block, const std::vector<std::u16string>& lines);
  void FillFirstLine(Block& block, const std::u16string& line);
  void PutFirstLine(Block& block, const std::u16string& line);
  void ShowHint();

  PostalDirectory directory_;
  std::array<Block, 2> blocks_;  // destination, sender
  QLabel* hint_ = nullptr;
};

// Gives `window` its postal code helpers, with the table found beside the program.
void AttachPostalAssist(QWidget* window);

}  // namespace hakobune

#include "ui/postal_assist.h"

#include <QFocusEvent>
#include <QMenu>
#include <QTextCursor>
#include <utility>

#include "postal/address_fill.h"
#include "ui/postal_table_file.h"
#include "ui/qt_text.h"
#include "ui/twips.h"
#include "ui/waybill_widgets.h"

namespace hakobune {

namespace {

// Under the 住所 caption of each address cell, left of the box: the only free place beside
// it. The hint sits below the printer list, right of the offset's up and down row, in two
// lines where one does not fit.
const QRect kButtonPlaces[] = {Twips(465, 1845, 390, 495), Twips(465, 5265, 390, 345)};
const QRect kHintPlace = Twips(1440, 8235, 3090, 450);

template <typename T>
T* Named(QWidget* window, const char* name) {
  return window->findChild<T*>(QString::fromLatin1(name));
}

QPushButton* AddFillButton(QPlainTextEdit* address, const QRect& place, const char* name, const QString& spoken) {
  auto* button = new QPushButton(QStringLiteral("〒→\n住所"), address->parentWidget());
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setToolTip(QStringLiteral("郵便番号から住所の一行目を入れます"));
  button->setAccessibleName(spoken);
  button->setAutoDefault(false);
  // Reached by Tab after every other control, and a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  QFont font = button->font();
  font.setPointSizeF(6.5);
  button->setFont(font);
  return button;
}

}  // namespace

PostalAssist::PostalAssist(QWidget* window, const std::filesystem::path& table_file)
    : QObject(window), directory_(table_file) {
  const char* const names[2][3] = {{"destination.postal_code", "destination.address", "destination.postal_fill"},
                                   {"sender.postal_code", "sender.address", "sender.postal_fill"}};
  auto* check_destination = Named<QPushButton>(window, "check_destination_button");
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    blocks_[i].postal_code = Named<QLineEdit>(window, names[i][0]);
    blocks_[i].address = Named<QPlainTextEdit>(window, names[i][1]);
    // A window without these boxes gets no helpers rather than helpers that reach nowhere.
    if (blocks_[i].postal_code == nullptr || blocks_[i].address == nullptr || check_destination == nullptr) return;
  }
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    Block& block = blocks_[i];
    const QString spoken =
        (i == 0 ? QStringLiteral("お届け先") : QStringLiteral("ご依頼主")) + QStringLiteral(" 〒→住所");
    block.button = AddFillButton(block.address, kButtonPlaces[i], names[i][2], spoken);
    block.postal_code->installEventFilter(this);
    block.address->installEventFilter(this);
    connect(block.button, &QPushButton::clicked, this, [this, &block] { OfferReplacement(block); });
  }

  hint_ = new QLabel(blocks_[0].address->parentWidget());
  hint_->setObjectName("postal_hint");
  hint_->setGeometry(kHintPlace);
  hint_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  hint_->setWordWrap(true);

  // Connected after the window's own handler, so the check has run when the hint is made.
  connect(check_destination, &QPushButton::clicked, this, [this] { ShowHint(); });
}

bool PostalAssist::eventFilter(QObject* watched, QEvent* event) {
  // A box that loses the focus while it is being destroyed is a QLineEdit no more, and is
  // left alone.
  auto* postal_code = qobject_cast<QLineEdit*>(watched);
  if (event->type() == QEvent::FocusOut && postal_code != nullptr) {
    // The operator moved on; a popup or another window taking the focus is no leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      for (Block& block : blocks_)
        if (postal_code == block.postal_code) Leave(block);
  }
  if (event->type() == QEvent::FocusIn)
    for (Block& block : blocks_)
      if (watched == block.address && !block.towns_to_offer.empty())
        // After the focus has arrived, so that the list does not take it back mid-change.
        QMetaObject::invokeMethod(
            this, [this, &block] { OfferTowns(block); }, Qt::QueuedConnection);
  return QObject::eventFilter(watched, event);
}

// The address is filled at once, with its cursor after the filled text, while the focus goes
// where the operator sent it: the keys typed next belong to that box, not to the address.
// A code shared by several towns waits until the operator enters the address box.
void PostalAssist::Leave(Block& block) {
  std::vector<std::u16string> lines = AddressLinesOnLeaving(directory_, FromQString(block.postal_code->text()),
                                                            FromWidgetLines(BoxText(block.address)));
  block.towns_to_offer.clear();
  if (lines.size() == 1) FillFirstLine(block, lines.front());
  if (lines.size() > 1) block.towns_to_offer = std::move(lines);
}

void PostalAssist::OfferTowns(Block& block) {
  std::vector<std::u16string> towns = std::exchange(block.towns_to_offer, {});
  // Typed or filled meanwhile: the list would only overwrite what is there.
  if (towns.empty() || !block.address->hasFocus() || !block.address->toPlainText().isEmpty()) return;
  Offer(block, towns);
}

void PostalAssist::OfferReplacement(Block& block) {
  const std::vector<std::u16string> lines = OfferedAddressLines(directory_, FromQString(block.postal_code->text()));
  if (lines.size() == 1) PutFirstLine(block, lines.front());
  if (lines.size() > 1) Offer(block, lines);
}

// Several places for one code: a short list under the address box; choosing one fills it.
void PostalAssist::Offer(Block& block, const std::vector<std::u16string>& lines) {
  auto* menu = new QMenu(block.address);
  menu->setObjectName("postal_choices");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const std::u16string& line : lines) {
    QAction* action = menu->addAction(ToQString(line));
    connect(action, &QAction::triggered, this, [this, &block, line] { PutFirstLine(block, line); });
  }
  menu->setActiveAction(menu->actions().front());
  menu->popup(block.address->mapToGlobal(QPoint(0, block.address->height())));
}

// Through the text cursor, so that the operator can undo it like typing; the cursor stays
// at the end of the line, ready for the block number.
void PostalAssist::FillFirstLine(Block& block, const std::u16string& line) {
  const QString text = ToWidgetLines(WithFirstLine(FromWidgetLines(BoxText(block.address)), line));
  QTextCursor cursor(block.address->document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.setPosition(static_cast<int>(line.size()));
  block.address->setTextCursor(cursor);
}

void PostalAssist::PutFirstLine(Block& block, const std::u16string& line) {
  FillFirstLine(block, line);
  block.address->setFocus(Qt::OtherFocusReason);
}

void PostalAssist::ShowHint() {
  const Block& destination = blocks_[0];
  const bool disagrees = AddressDisagreesWithPostalCode(directory_, FromQString(destination.postal_code->text()),
                                                        FromWidgetLines(BoxText(destination.address)));
  hint_->setText(disagrees ? ToQString(kPostalMismatchHint) : QString());
}

void AttachPostalAssist(QWidget* window) { new PostalAssist(window, PostalTableFile()); }

}  // namespace hakobune

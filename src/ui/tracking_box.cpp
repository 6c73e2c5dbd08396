#include "ui/tracking_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <string>

#include "history/tracking_number.h"
#include "ui/qt_text.h"

namespace hakobune {

namespace {

// Under the waybill picture, right of the test print button and below the notice.
constexpr QRect kHeading(172, 617, 84, 24);
constexpr QRect kBox(258, 616, 150, 26);
constexpr QRect kMessage(412, 617, 252, 24);

void Say(QLabel* message, const QString& text) {
  message->setText(text);
  message->setToolTip(text);
  message->setAccessibleDescription(text);
}

// The record the box gives its number to, and a mismatched number already warned about.
struct TrackingState {
  std::string key;
  QString warned;
};

}  // namespace

void AddTrackingBox(WaybillWindow& window) {
  auto* heading = new QLabel(QStringLiteral("お問合せ番号"), &window);
  heading->setObjectName(QStringLiteral("tracking.heading"));
  heading->setGeometry(kHeading);
  auto* box = new QLineEdit(&window);
  box->setObjectName(QStringLiteral("tracking.number"));
  box->setAccessibleName(QStringLiteral("お問合せ番号"));
  box->setGeometry(kBox);
  box->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers);
  box->setPlaceholderText(QStringLiteral("印刷後に入力 (%1)").arg(kTrackingBoxKeys.toString(QKeySequence::NativeText)));
  box->setToolTip(QStringLiteral("印刷した送り状のお問合せ番号 (%1)。バーコードリーダーでも読めます。")
                      .arg(kTrackingBoxKeys.toString(QKeySequence::NativeText)));
  box->setEnabled(false);
  heading->setBuddy(box);
  auto* message = new QLabel(&window);
  message->setObjectName(QStringLiteral("tracking.message"));
  message->setAccessibleName(QStringLiteral("お問合せ番号の知らせ"));
  message->setGeometry(kMessage);
  auto state = std::make_shared<TrackingState>();

  auto* keys = new QShortcut(kTrackingBoxKeys, &window);
  QObject::connect(keys, &QShortcut::activated, box, [box] {
    if (!box->isEnabled()) return;
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
  });

  // Offered after every print of the window: its print button (connected after the
  // window's own click, so the print has run when this does) and 再印刷.
  auto* offer = new QAction(&window);
  offer->setObjectName(QStringLiteral("tracking.offer"));
  auto* print = window.findChild<QPushButton*>(QStringLiteral("print_button"));
  QObject::connect(print, &QPushButton::clicked, offer, &QAction::trigger);
  QObject::connect(offer, &QAction::triggered, &window, [&window, box, message, state] {
    if (!window.print_keeper) return;
    const std::vector<PrintRecord> printed = window.print_keeper->TakePrinted();
    const QString notice = ToQString(window.print_keeper->notice());
    if (printed.empty()) {
      if (!notice.isEmpty()) Say(message, notice);
      return;
    }
    state->key = printed.back().key;
    state->warned.clear();
    box->clear();
    box->setEnabled(true);
    Say(message, notice.isEmpty() ? QStringLiteral("印刷しました。お問合せ番号を入れられます。") : notice);
  });

  QObject::connect(box, &QLineEdit::returnPressed, &window, [&window, box, message, state] {
    if (!window.print_keeper || state->key.empty()) return;
    const QString typed = box->text();
    const TrackingCheck check = CheckTrackingNumber(FromQString(typed));
    const bool confirmed = check.fault == TrackingFault::kCheckDigit && typed == state->warned;
    if (!check.ok() && !confirmed) {
      QString said = ToQString(TrackingMessage(check.fault));
      if (check.fault == TrackingFault::kCheckDigit) {
        state->warned = typed;
        said += QStringLiteral("このままでよければもう一度 Enter。");
      }
      Say(message, said);
      box->selectAll();
      return;
    }
    const std::u16string& digits = check.digits;
    window.print_keeper->SetTrackingNumber(state->key, digits);
    state->warned.clear();
    const QString notice = ToQString(window.print_keeper->notice());
    Say(message, notice.isEmpty() ? QStringLiteral("お問合せ番号 %1 を記録しました。").arg(ToQString(digits)) : notice);
  });
}

void OfferTrackingNumber(WaybillWindow& window) {
  if (auto* offer = window.findChild<QAction*>(QStringLiteral("tracking.offer"))) offer->trigger();
}

void ShowKeeperNotice(WaybillWindow& window, const QString& done) {
  auto* message = window.findChild<QLabel*>(QStringLiteral("tracking.message"));
  if (!message || !window.print_keeper) return;
  const QString notice = ToQString(window.print_keeper->notice());
  Say(message, notice.isEmpty() ? done : notice);
}

}  // namespace hakobune

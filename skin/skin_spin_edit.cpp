/*
 * A line edit holding a signed decimal integer, with two auto-repeating arrow buttons painted over
 * its right margin. The arrow keys and both buttons go through stepBy, which rewrites the text.
 * The value is parsed back from the text on every read, so any text that is not a plain integer
 * counts as 0. Keystrokes that would insert anything but digits and minus signs, or pass
 * kMaxLength characters, are refused with a beep and keyRefused. Colours come from the skin
 * through a style sheet rebuilt on each style change.
 */
#include "skin/skin_spin_edit.h"

#include <algorithm>
#include <climits>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "skin/skin_accessible.h"

namespace skin {

namespace {

constexpr int kButtonWidth = 15;

// One half of the up-down pair, painted in the control's look.
class SpinButton : public QAbstractButton {
 public:
  // Parented to the edit, so the edit's resizeEvent places it and it paints over the text margin.
  // Taking no focus keeps the caret in the text while clicking.
  SpinButton(SkinSpinEdit* edit, bool up) : QAbstractButton(edit), edit_(edit), up_(up) {
    setObjectName(up ? "upButton" : "downButton");
    setAccessibleName(up ? QCoreApplication::translate("skin::SkinSpinEdit", "Increase")
                         : QCoreApplication::translate("skin::SkinSpinEdit", "Decrease"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAutoRepeat(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const StyleColors& c = edit_->colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    const bool down = isDown();
    // A pressed button swaps the gradient's ends so it looks sunk; a disabled one is flat.
    face.setColorAt(0, !isEnabled() ? c.control : down ? c.buttonBottom : c.buttonTop);
    face.setColorAt(1, !isEnabled() ? c.control : down ? c.buttonTop : c.buttonBottom);
    p.setPen(QPen(c.border, 1));
    p.setBrush(face);
    p.drawRect(r);
    QPainterPath arrow;
    const QPointF centre = r.center();
    // The base is drawn at centre minus dy and the tip at centre plus dy. For up, dy is -1.5: the
    // base lies 1.5 below the centre and the tip 1.5 above it, so the arrow points upward.
    const double dy = up_ ? -1.5 : 1.5;
    arrow.moveTo(centre.x() - 3, centre.y() - dy);
    arrow.lineTo(centre.x() + 3, centre.y() - dy);
    arrow.lineTo(centre.x(), centre.y() + dy);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? c.buttonFont : c.disabledFont);
    p.drawPath(arrow);
  }

 private:
  SkinSpinEdit* edit_;
  bool up_;
};

// Text a key produces that is only control characters, such as backspace or escape, is left to
// QLineEdit's editing rather than checked as input.
bool IsControlText(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7f; });
}

}  // namespace

int SpinEditNumber(const QString& text) {
  // The whole string must be an optional minus and digits: "", "-", "+5", " 7" and "1-2" give 0. A
  // number beyond int's range fails toInt and also gives 0.
  static const QRegularExpression number("\\A-?[0-9]+\\z");
  if (!number.match(text).hasMatch()) return 0;
  bool ok = false;
  const int n = text.toInt(&ok, 10);
  return ok ? n : 0;
}

SkinSpinEdit::SkinSpinEdit(QWidget* parent) : QLineEdit(parent) {
  InstallAccessibleFactory();
  // Starts at "0" so the text and value() agree before anything is typed.
  setText("0");
  // Fires for text from any source, typing, buttons or code, and reports the parsed value.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent change(this, value());
    QAccessible::updateAccessibility(&change);
  });
  // What typing filters key by key, pasting and dropping must not get round either; text
  // set from code is not checked.
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QString("[-0-9]{0,%1}").arg(kMaxLength)), this));
  up_ = new SpinButton(this, true);
  down_ = new SpinButton(this, false);
  connect(up_, &QAbstractButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QAbstractButton::clicked, this, [this] { stepBy(-1); });
  // The right margin keeps typed text from running under the buttons.
  setTextMargins(0, 0, kButtonWidth, 0);
  // Called here after both buttons exist, since StyleChanged repaints them.
  StyleChanged();
}

int SkinSpinEdit::value() const {
  return SpinEditNumber(text());
}

void SkinSpinEdit::stepBy(int delta) {
  // Summed in long long so that stepping past the ends clamps instead of wrapping: 2147483647 + 1
  // stays 2147483647. Non-number text counts as 0, so stepping up from it gives "1".
  const long long next = static_cast<long long>(value()) + delta;
  setText(QString::number(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void SkinSpinEdit::Refuse() {
  QApplication::beep();
  emit keyRefused();
}

void SkinSpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      stepBy(1);
      event->accept();
      return;
    case Qt::Key_Down:
      stepBy(-1);
      event->accept();
      return;
    // Return and Enter are swallowed as refused keys and never reach QLineEdit's own handling of
    // them.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Refuse();
      event->accept();
      return;
    default:
      break;
  }
  const QString typed = event->text();
  // Combinations with Ctrl, Alt or Meta, keys that produce no text such as the arrows or Home, and
  // control characters go to QLineEdit unchecked, so shortcuts and deleting still work.
  const bool shortcut =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (shortcut || typed.isEmpty() || IsControlText(typed)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const bool allowed = std::all_of(typed.begin(), typed.end(),
                                   [](QChar ch) { return (ch >= '0' && ch <= '9') || ch == '-'; });
  // The selection counts as replaced: with "12345" all selected, typing "9" leaves 0 + 1
  // characters. A minus is accepted at any place; value() then reads such text as 0.
  const int kept = text().length() - selectedText().length();
  if (!allowed || kept + typed.length() > kMaxLength) {
    Refuse();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void SkinSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // Up takes the top half and down the rest, so an odd height such as 21 splits 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(width() - kButtonWidth, 0, kButtonWidth, half);
  down_->setGeometry(width() - kButtonWidth, half, kButtonWidth, height() - half);
}

void SkinSpinEdit::StyleChanged() {
  const StyleColors& c = colors();
  // The colours are baked into the sheet's text, so the sheet is rebuilt on each style change. The
  // buttons paint from colors() themselves and only need a repaint.
  setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                        "padding: 0 2px; } QLineEdit:disabled { color: %4; background: %5; }")
                    .arg(c.control.name(), c.font.name(), c.border.name(), c.disabledFont.name(),
                         c.form.name()));
  up_->update();
  down_->update();
}

}  // namespace skin

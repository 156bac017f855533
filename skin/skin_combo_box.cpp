#include "skin/skin_combo_box.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "skin/skin_accessible.h"

namespace skin {

namespace {

constexpr int kArrowWidth = 17;

}  // namespace

SkinComboBox::SkinComboBox(QWidget* parent) : QComboBox(parent) {
  InstallAccessibleFactory();
  setEditable(false);
  setAttribute(Qt::WA_Hover);
  StyleChanged();
}

void SkinComboBox::StyleChanged() {
  // The drop-down list takes the look when it is next shown: a style sheet costs a
  // millisecond a time, and a window's controls are restyled at least twice before they show.
  popupStyled_ = false;
  if (view()->isVisible()) StylePopup();
  update();
}

void SkinComboBox::StylePopup() {
  if (popupStyled_) return;
  popupStyled_ = true;
  const StyleColors& c = colors();
  view()->setStyleSheet(QString("QAbstractItemView { background: %1; color: %2; border: 1px solid "
                                "%3; selection-background-color: %4; selection-color: %5; }")
                            .arg(c.control.name(), ReadableOn({c.control}, c.font).name(),
                                 c.border.name(), c.highlight.name(),
                                 ReadableOn({c.highlight}, c.titleFont).name()));
}

void SkinComboBox::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool lit = isEnabled() && (underMouse() || hasFocus());
  p.setPen(QPen(lit ? c.buttonHover : c.border, 1));
  p.setBrush(isEnabled() ? c.control : c.form);
  p.drawRect(r);

  // The drop-down button at the right edge.
  const QRectF button(r.right() - kArrowWidth + 1, r.top() + 1, kArrowWidth - 2, r.height() - 2);
  QLinearGradient face(button.topLeft(), button.bottomLeft());
  face.setColorAt(0, isEnabled() ? c.buttonTop : c.control);
  face.setColorAt(1, isEnabled() ? c.buttonBottom : c.control);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawRect(button);
  QPainterPath arrow;
  const QPointF centre = button.center();
  arrow.moveTo(centre.x() - 3.5, centre.y() - 1.5);
  arrow.lineTo(centre.x() + 3.5, centre.y() - 1.5);
  arrow.lineTo(centre.x(), centre.y() + 2.5);
  arrow.closeSubpath();
  p.setBrush(isEnabled() ? c.buttonFont : c.disabledFont);
  p.drawPath(arrow);

  const QRect area = textArea();
  const QString shown = displayedText();
  p.setFont(font());
  if (hasFocus() && isEnabled() && currentIndex() >= 0) {
    const QRect marked =
        p.fontMetrics().boundingRect(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
    p.fillRect(marked.adjusted(-2, 0, 2, 0), c.highlight);
    p.setPen(ReadableOn({c.highlight}, c.titleFont));
  } else {
    p.setPen(isEnabled() ? ReadableOn({c.control}, c.font) : c.disabledFont);
  }
  p.setClipRect(area.adjusted(-2, 0, 0, 0));
  p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

QRect SkinComboBox::textArea() const {
  return rect().adjusted(4, 0, -kArrowWidth - 2, 0);
}

QString SkinComboBox::displayedText() const {
  // An entry wider than the field ends in an ellipsis rather than being cut mid-letter.
  return QFontMetrics(font()).elidedText(currentText(), Qt::ElideRight, textArea().width());
}

void SkinComboBox::showPopup() {
  StylePopup();
  // The drop-down list is as wide as its longest entry needs, never narrower than the field.
  const QFontMetrics metrics(view()->font());
  int widest = 0;
  for (int i = 0; i < count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  // Room for the item's margins and, for a list that scrolls, its scroll bar.
  int needed = widest + 16 + 2 * view()->frameWidth();
  if (count() > maxVisibleItems())
    needed += view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
  view()->setMinimumWidth(std::max(width(), needed));
  QComboBox::showPopup();
}

}  // namespace skin

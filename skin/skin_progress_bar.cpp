/*
 * Draws a rounded frame, then the theme's track and filling bitmaps stretched over the bar, and a
 * share of the width matching where the position sits in the range. Without a filling bitmap, a
 * two-colour gradient is used, and an optional percentage caption is drawn on top. Every setter
 * repaints. Position changes are also sent to a screen reader, and the tooltip text is fetched
 * from a callback each time one is asked for.
 */
#include "skin/skin_progress_bar.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "skin/skin_accessible.h"
#include "skin/skin_data.h"

namespace skin {

SkinProgressBar::SkinProgressBar(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
}

void SkinProgressBar::setMinimum(int value) {
  min_ = value;
  update();
}

void SkinProgressBar::setMaximum(int value) {
  max_ = value;
  update();
}

void SkinProgressBar::setPosition(int value) {
  // Compared before storing, so a screen reader hears only real changes, while the repaint happens
  // either way.
  const bool moved = value != position_;
  position_ = value;
  update();
  // A screen reader follows the batch by these.
  if (moved && QAccessible::isActive()) {
    QAccessibleValueChangeEvent change(this, value);
    QAccessible::updateAccessibility(&change);
  }
}

QString SkinProgressBar::caption() const {
  // Worked in double so that maximum minus minimum cannot overflow int, even for a range from
  // INT_MIN to INT_MAX.
  const double range = static_cast<double>(max_) - min_;
  if (range <= 0) return QStringLiteral("0%");
  // Example: min 0, max 200, position 50 gives 25%. Position 250 gives 125%, since the caption is
  // not clamped the way the drawing is.
  const double percent = (static_cast<double>(position_) - min_) * 100.0 / range;
  return QString::number(static_cast<long long>(std::llround(percent))) + "%";
}

bool SkinProgressBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && toolTipSource_) {
    const QString text = toolTipSource_();
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    // The tooltip event is consumed here, so QWidget's own tooltip handling does not run after the
    // callback's.
    return true;
  }
  return QWidget::event(event);
}

void SkinProgressBar::setShowCaption(bool show) {
  showCaption_ = show;
  update();
}

void SkinProgressBar::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(c.border, 1));
  p.setBrush(c.control);
  p.drawRoundedRect(frame, 2, 2);
  const double range = static_cast<double>(max_) - min_;
  const double share =
      range <= 0 ? 0.0 : std::clamp((static_cast<double>(position_) - min_) / range, 0.0, 1.0);
  // A theme's bar: its track and its filling, each stretched to the place it takes.
  const QImage track = themeBitmap(kProgressBar1), filling = themeBitmap(kProgressBar2);
  const QRectF inner = frame.adjusted(1.5, 1.5, -1.5, -1.5);
  QRectF filled = inner;
  // share is clamped to 0..1, so the filling never runs past the track: a share of 0.4 over an
  // inner width of 100 fills 40.
  filled.setWidth(filled.width() * share);
  if (!track.isNull()) p.drawImage(inner, track);
  if (share > 0 && !filling.isNull()) {
    p.drawImage(filled, filling);
  } else if (share > 0) {
    QLinearGradient g(filled.topLeft(), filled.bottomLeft());
    g.setColorAt(0, c.barTop);
    g.setColorAt(1, c.barBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(filled);
  }
  if (!showCaption_) return;

  // The caption is drawn twice, each time clipped to one side of the filling's edge, in the
  // colour that reads on that side: one colour for the whole caption is unreadable wherever
  // the edge runs through it.
  QList<QColor> underTrack = ExtremeColours(track), underFilling = ExtremeColours(filling);
  // Without bitmaps, the backgrounds to contrast with are the plain colours painted in their
  // place.
  if (track.isNull()) underTrack = {c.control};
  if (filling.isNull()) underFilling = {c.barTop, c.barBottom};
  // With nothing filled the edge is 0 rather than the inner rectangle's right side, so no sliver
  // of the caption takes the filling's colour.
  const double edge = share > 0 ? filled.right() : 0.0;
  p.setFont(font());
  p.setClipRect(QRectF(0, 0, edge, height()));
  p.setPen(ReadableOn(underFilling, c.titleFont));
  p.drawText(rect(), Qt::AlignCenter, caption());
  p.setClipRect(QRectF(edge, 0, width() - edge, height()));
  p.setPen(ReadableOn(underTrack, c.font));
  p.drawText(rect(), Qt::AlignCenter, caption());
}

}  // namespace skin

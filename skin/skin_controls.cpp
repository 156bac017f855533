#include "skin/skin_controls.h"

#include <QBuffer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace skin {

namespace {

QColor TextColour(const QWidget* w, const QColor& normal, const StyleColors& c) {
  return w->isEnabled() ? normal : c.disabledFont;
}

QColor Mix(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                          a.greenF() + (b.greenF() - a.greenF()) * share,
                          a.blueF() + (b.blueF() - a.blueF()) * share);
}

// The keyboard focus: a dotted rectangle in the text's own colour, so it reads wherever the
// text does and is never confused with the hover outline.
void DrawFocusRect(QPainter* p, const QRectF& r, const QColor& colour) {
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setBrush(Qt::NoBrush);
  p->setPen(QPen(colour, 1, Qt::DotLine));
  p->drawRect(r);
  p->restore();
}

}  // namespace

ControlLook LookOf(const QAbstractButton* button) {
  if (!button->isEnabled()) return {false, false, false, false};
  return {true, button->underMouse(), button->isDown(), button->hasFocus()};
}

// ---- Panel and label ---------------------------------------------------------------------

SkinPanel::SkinPanel(QWidget* parent) : QWidget(parent) {}

void SkinPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors().form);
}

void SkinPanel::mousePressEvent(QMouseEvent* event) {
  pressPosition_ = event->globalPosition().toPoint();
  emit mouseDown(event->button());
  event->accept();
}

SkinLabel::SkinLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  StyleChanged();
}

void SkinLabel::StyleChanged() {
  const StyleColors& c = colors();
  QPalette pal = palette();
  // A label stands on the form of its window: the look's text colour unless that would not
  // read there.
  const QColor text = ReadableOn({c.form}, c.font);
  pal.setColor(QPalette::Active, QPalette::WindowText, text);
  pal.setColor(QPalette::Inactive, QPalette::WindowText, text);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, c.disabledFont);
  setPalette(pal);
  update();
}

// ---- Buttons -----------------------------------------------------------------------------

SkinButton::SkinButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setAttribute(Qt::WA_Hover);
}

void SkinButton::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  const ControlLook look = LookOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool down = look.pressed || (look.enabled && isChecked());
  // Hover tints the face towards the highlight and outlines it; pressing sinks it (the
  // gradient turns over and darkens, the caption moves); focus is a dotted inner rectangle;
  // a disabled button is flat and grey.
  QColor top = c.buttonTop, bottom = c.buttonBottom;
  if (!look.enabled) {
    top = bottom = c.control;
  } else if (down) {
    top = c.buttonBottom.darker(112);
    bottom = c.buttonTop.darker(104);
  } else if (look.hover) {
    top = Mix(c.buttonTop, c.highlight, 0.12);
    bottom = Mix(c.buttonBottom, c.highlight, 0.22);
  }
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0, top);
  face.setColorAt(1, bottom);
  const bool lit = look.hover || down;
  p.setPen(QPen(!look.enabled ? c.disabledFont : lit ? c.buttonHover : c.border, lit ? 2.0 : 1.0));
  p.setBrush(face);
  p.drawRoundedRect(lit ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r, 3, 3);
  const QColor ink = look.enabled ? ReadableOn({top, bottom}, c.buttonFont) : c.disabledFont;
  if (look.focus) DrawFocusRect(&p, QRectF(rect()).adjusted(3.5, 3.5, -4.5, -4.5), ink);
  p.setPen(ink);
  p.setFont(font());
  p.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

SkinLinkButton::SkinLinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  // Return presses it as Space does, though it is no dialog's button.
  setAutoDefault(true);
}

void SkinLinkButton::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  QPainter p(this);
  const QColor ink =
      TextColour(this, ReadableOn({c.form}, isDown() ? c.buttonHover : c.highlight), c);
  p.setPen(ink);
  p.setFont(font());
  QRect used;
  p.drawText(rect(), Qt::AlignCenter, text(), &used);
  if (hasFocus() && isEnabled())
    DrawFocusRect(&p,
                  QRectF(used.adjusted(-3, -1, 2, 0))
                      .intersected(QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5)),
                  ink);
}

SkinImageButton::SkinImageButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::TabFocus);
}

void SkinImageButton::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  QLinearGradient face(r.topLeft(), r.bottomRight());
  face.setColorAt(0, c.barTop);
  face.setColorAt(1, c.barBottom);
  p.setPen(QPen(c.border, 1));
  p.setBrush(face);
  p.drawRoundedRect(r, 6, 6);
  // A play mark.
  const QPointF centre = r.center();
  const double s = r.height() * 0.22;
  QPainterPath mark;
  mark.moveTo(centre.x() - s * 0.8, centre.y() - s);
  mark.lineTo(centre.x() + s, centre.y());
  mark.lineTo(centre.x() - s * 0.8, centre.y() + s);
  mark.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(ReadableOn({c.barTop, c.barBottom}, c.titleFont));
  p.drawPath(mark);
  if (hasFocus()) DrawFocusRect(&p, QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5), c.font);
}

// ---- Radio button and check box ----------------------------------------------------------

namespace {

// What radio buttons and check boxes share: the indicator's face and outline by state, and
// the caption with its focus rectangle.
struct IndicatorColours {
  QColor face, outline;
  double outlineWidth;
  QColor mark;
};

IndicatorColours IndicatorFor(const ControlLook& look, const StyleColors& c) {
  if (!look.enabled) return {c.form, c.disabledFont, 1.0, c.disabledFont};
  if (look.pressed) return {Mix(c.control, c.highlight, 0.55), c.buttonHover, 2.0, c.highlight};
  if (look.hover) return {Mix(c.control, c.highlight, 0.15), c.buttonHover, 2.0, c.highlight};
  return {c.control, c.border, 1.0, c.highlight};
}

void DrawIndicatorCaption(QPainter* p, QAbstractButton* b, const ControlLook& look,
                          const StyleColors& c, int indicator) {
  const QColor ink = look.enabled ? ReadableOn({c.form}, c.font) : c.disabledFont;
  const QRect area(indicator + 5, 0, b->width() - indicator - 5, b->height());
  p->setPen(ink);
  p->setFont(b->font());
  QRect used;
  p->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, b->text(), &used);
  if (look.focus)
    DrawFocusRect(p,
                  QRectF(used.adjusted(-2, 0, 1, -1))
                      .intersected(QRectF(b->rect()).adjusted(0.5, 0.5, -1.5, -1.5)),
                  ink);
}

}  // namespace

SkinRadioButton::SkinRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {
  setAttribute(Qt::WA_Hover);
}

void SkinRadioButton::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  const ControlLook look = LookOf(this);
  const IndicatorColours ind = IndicatorFor(look, c);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int d = 13;
  const QRectF dot(1.5, (height() - d) / 2.0, d - 1, d - 1);
  p.setPen(QPen(ind.outline, ind.outlineWidth));
  p.setBrush(ind.face);
  p.drawEllipse(ind.outlineWidth > 1 ? dot.adjusted(0.5, 0.5, -0.5, -0.5) : dot);
  if (isChecked()) {
    p.setPen(Qt::NoPen);
    p.setBrush(ind.mark);
    p.drawEllipse(dot.adjusted(3, 3, -3, -3));
  }
  DrawIndicatorCaption(&p, this, look, c, d);
}

SkinCheckBox::SkinCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setAttribute(Qt::WA_Hover);
}

void SkinCheckBox::paintEvent(QPaintEvent*) {
  const StyleColors& c = colors();
  const ControlLook look = LookOf(this);
  const IndicatorColours ind = IndicatorFor(look, c);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int d = 13;
  const QRectF box(1.5, (height() - d) / 2.0, d - 1, d - 1);
  p.setPen(QPen(ind.outline, ind.outlineWidth));
  p.setBrush(ind.face);
  p.drawRoundedRect(ind.outlineWidth > 1 ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 2, 2);
  if (isChecked()) {
    QPainterPath tick;
    tick.moveTo(box.left() + 2.5, box.center().y());
    tick.lineTo(box.left() + box.width() * 0.42, box.bottom() - 2.5);
    tick.lineTo(box.right() - 2, box.top() + 2.5);
    p.setPen(QPen(ind.mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  DrawIndicatorCaption(&p, this, look, c, d);
}

// ---- Edit and list view ------------------------------------------------------------------

SkinEdit::SkinEdit(QWidget* parent) : QLineEdit(parent) {
  StyleChanged();
}

void SkinEdit::StyleChanged() {
  const StyleColors& c = colors();
  setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                        "padding: 0 2px; } QLineEdit:disabled { color: %4; background: %5; }")
                    .arg(c.control.name(), ReadableOn({c.control}, c.font).name(), c.border.name(),
                         c.disabledFont.name(), c.form.name()));
}

namespace {

// The list's keyboard focus: a frame just inside its outline, over the header and the rows,
// so that it shows whether the list has rows or not. Mouse events pass through it.
class ListFocusFrame : public QWidget {
 public:
  explicit ListFocusFrame(SkinListView* list) : QWidget(list), list_(list) {
    setObjectName("focusFrame");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!list_->hasFocus()) return;
    const StyleColors& c = list_->colors();
    QPainter p(this);
    // Against the rows' face and the header's both.
    p.setPen(QPen(ReadableOn({c.control, c.buttonTop, c.buttonBottom}, c.highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
  }

 private:
  SkinListView* list_;
};

}  // namespace

SkinListView::SkinListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setItemsExpandable(false);
  header()->setSectionsMovable(false);
  // Each column keeps the width it is given; the last one does not stretch to the edge.
  header()->setStretchLastSection(false);
  header()->setFont(font());
  // Moves without a button reach the rows only with tracking on; they take the picture away
  // once the mouse leaves its row.
  viewport()->setMouseTracking(true);
  tip_ = new QLabel(this, Qt::ToolTip);
  tip_->setObjectName("thumbnailTip");
  tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
  tip_->setLineWidth(1);
  focusFrame_ = new ListFocusFrame(this);
  // A removed row takes its picture with it.
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { HideTip(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { HideTip(); });
  StyleChanged();
}

SkinListView::~SkinListView() {
  // The model goes with the view's children, after this part of the view is gone: its last
  // signals must not reach it.
  disconnect(model(), nullptr, this, nullptr);
}

namespace {

// A row's picture lives in the row as JPEG bytes: a few kilobytes instead of a decoded image;
// beside it the device-pixel ratio it was kept for.
constexpr int kThumbnailRole = Qt::UserRole + 0x7151;
constexpr int kThumbnailRatioRole = Qt::UserRole + 0x7152;

}  // namespace

void SkinListView::setRowThumbnail(QTreeWidgetItem* item, const QImage& picture) {
  if (!item) return;
  if (picture.isNull()) {
    item->setData(0, kThumbnailRole, QVariant());
    item->setData(0, kThumbnailRatioRole, QVariant());
    return;
  }
  // Shown at most kThumbnailWidth by kThumbnailHeight, never enlarged; on a screen that
  // scales, the picture keeps as many of its own pixels as the screen shows in that place, so
  // that it is not stretched there.
  const QSize shown =
      picture.width() > kThumbnailWidth || picture.height() > kThumbnailHeight
          ? picture.size().scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio)
          : picture.size();
  const qreal screenRatio = std::max<qreal>(1.0, devicePixelRatioF());
  const QSize device = (QSizeF(shown) * screenRatio).toSize();
  const QImage small = picture.width() > device.width() || picture.height() > device.height()
                           ? picture.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : picture;
  const qreal ratio = std::max<qreal>(1.0, static_cast<qreal>(small.width()) / shown.width());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  small.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", 85);
  item->setData(0, kThumbnailRole, bytes);
  item->setData(0, kThumbnailRatioRole, ratio);
}

QImage SkinListView::rowThumbnail(const QTreeWidgetItem* item) const {
  if (!item) return QImage();
  const QByteArray bytes = item->data(0, kThumbnailRole).toByteArray();
  if (bytes.isEmpty()) return QImage();
  QImage picture = QImage::fromData(bytes, "JPG");
  const qreal ratio = item->data(0, kThumbnailRatioRole).toReal();
  if (ratio > 1.0) picture.setDevicePixelRatio(ratio);
  return picture;
}

bool SkinListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      QTreeWidgetItem* item = itemAt(help->pos());
      const QImage picture = rowThumbnail(item);
      if (picture.isNull()) {
        HideTip();
        break;  // the row's own tooltip, if any
      }
      tip_->setPixmap(QPixmap::fromImage(picture));
      tip_->adjustSize();
      tip_->move(help->globalPos() + QPoint(16, 16));
      tip_->show();
      tipItem_ = item;
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (tip_->isVisible() && itemAt(mouse->position().toPoint()) != tipItem_) HideTip();
      break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      HideTip();
      break;
    default:
      break;
  }
  return QTreeWidget::viewportEvent(event);
}

void SkinListView::hideEvent(QHideEvent* event) {
  HideTip();
  QTreeWidget::hideEvent(event);
}

void SkinListView::HideTip() {
  tip_->hide();
  tipItem_ = nullptr;
}

void SkinListView::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  focusFrame_->update();
}

void SkinListView::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  focusFrame_->update();
}

void SkinListView::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  focusFrame_->setGeometry(rect());
  focusFrame_->raise();
}

void SkinListView::changeEvent(QEvent* event) {
  // The header writes in the rows' font, whatever font the list is given.
  if (event->type() == QEvent::FontChange) header()->setFont(font());
  QTreeWidget::changeEvent(event);
}

void SkinListView::StyleChanged() {
  const StyleColors& c = colors();
  const QString sheet =
      QString(
          "QTreeWidget { background: %1; color: %2; border: 1px solid %3; "
          "selection-background-color: %4; selection-color: %5; } "
          "QHeaderView { background: %7; border: 0; border-bottom: 1px solid %3; } "
          "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
          "stop:0 %6, stop:1 %7); color: %8; border: 0; border-right: 1px solid %3; "
          "border-bottom: 1px solid %3; padding: 1px 4px; }")
          .arg(c.control.name(), ReadableOn({c.control}, c.font).name(), c.border.name(),
               c.highlight.name(), ReadableOn({c.highlight}, c.titleFont).name(),
               c.buttonTop.name(), c.buttonBottom.name(),
               ReadableOn({c.buttonTop, c.buttonBottom}, c.buttonFont).name());
  if (sheet != sheet_) {
    sheet_ = sheet;
    // Before the list is polished the sheet waits for it: a sheet caches what it draws with,
    // the list's font among it, and setting it again to take a later font repolishes the list
    // and everything in it, the costliest part of making a window.
    if (testAttribute(Qt::WA_WState_Polished)) setStyleSheet(sheet_);
  }
  focusFrame_->update();
}

bool SkinListView::event(QEvent* event) {
  const bool handled = QTreeWidget::event(event);
  // Polished before it is first shown, measured or drawn: the fonts set on it by then are
  // the ones its sheet draws with.
  if (event->type() == QEvent::Polish && styleSheet() != sheet_) setStyleSheet(sheet_);
  return handled;
}

}  // namespace skin

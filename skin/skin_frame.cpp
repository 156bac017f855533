#include "skin/skin_frame.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHideEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include "skin/skin_accessible.h"
#include "skin/skin_data.h"

namespace skin {

namespace {

enum class Glyph { kMenu, kMinimize, kClose };

// A title-bar button: its glyph is painted on every repaint in the title font colour the
// frame resolves now, so a change of look or theme reaches it. Hover and press lay a box over
// the bar that moves away from the glyph's colour (darker under a light glyph, lighter under
// a dark one), so the glyph reads better, never worse, in those states.
class TitleButton : public QToolButton {
 public:
  TitleButton(QWidget* parent, SkinFrame* frame, const char* name, const QString& spoken,
              Glyph glyph)
      : QToolButton(parent), frame_(frame), glyph_(glyph) {
    setObjectName(name);
    setAccessibleName(spoken);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(21, 19);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QColor ink = frame_->colors().titleFont;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool pressed = isDown(), hover = underMouse() && isEnabled();
    if (pressed || hover) {
      QColor box = RelativeLuminance(ink) > 0.4 ? QColor(Qt::black) : QColor(Qt::white);
      box.setAlphaF(pressed ? 0.45 : 0.25);
      p.setPen(Qt::NoPen);
      p.setBrush(box);
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    p.translate((width() - 16) / 2.0 + (pressed ? 1 : 0),
                (height() - 16) / 2.0 + (pressed ? 1 : 0));
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    switch (glyph_) {
      case Glyph::kMenu:
        for (int y : {4, 8, 12}) p.drawLine(QPointF(3.5, y), QPointF(12.5, y));
        break;
      case Glyph::kMinimize:
        p.drawLine(QPointF(3.5, 12), QPointF(12.5, 12));
        break;
      case Glyph::kClose:
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
  }

 private:
  SkinFrame* frame_;
  Glyph glyph_;
};

// The windows name the classic desktop fonts; stand in metric-alike free fonts for them
// where they are not installed.
void InstallFontSubstitutes() {
  static const bool done = [] {
    const QStringList sans = {"Liberation Sans", "Arial", "DejaVu Sans"};
    for (const char* family : {"MS Sans Serif", "Tahoma"}) {
      if (QFont::substitutes(family).isEmpty()) QFont::insertSubstitutions(family, sans);
    }
    return true;
  }();
  (void)done;
}

}  // namespace

QPixmap WindowEmblem(int size, const StyleColors& colors, qreal devicePixelRatio) {
  const int device = qRound(size * devicePixelRatio);
  QPixmap pm(device, device);
  pm.setDevicePixelRatio(devicePixelRatio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF strip(0.5, size * 0.15, size - 1.0, size * 0.7);
  p.setPen(QPen(colors.titleFont, 1));
  p.setBrush(colors.barBottom);
  p.drawRoundedRect(strip, 2, 2);
  // Sprocket holes along both edges.
  p.setPen(Qt::NoPen);
  p.setBrush(colors.titleFont);
  const double hole = size / 8.0;
  for (double x = 2; x + hole < size - 1; x += hole * 2) {
    p.drawRect(QRectF(x, strip.top() + 1.5, hole, hole * 0.8));
    p.drawRect(QRectF(x, strip.bottom() - 1.5 - hole * 0.8, hole, hole * 0.8));
  }
  QPainterPath play;
  const QPointF c = strip.center();
  const double s = size * 0.16;
  play.moveTo(c.x() - s * 0.8, c.y() - s);
  play.lineTo(c.x() + s, c.y());
  play.lineTo(c.x() - s * 0.8, c.y() + s);
  play.closeSubpath();
  p.drawPath(play);
  return pm;
}

// The title bar: paints its gradient, carries the buttons, and drags the window.
class SkinTitleBar : public QWidget {
 public:
  SkinTitleBar(SkinFrame* frame, SkinFrame::TitleButtons buttons) : QWidget(frame), frame_(frame) {
    setObjectName("titleBar");
    icon_ = new QLabel(this);
    icon_->setObjectName("titleIcon");
    text_ = new QLabel(this);
    text_->setObjectName("titleText");
    QFont f = text_->font();
    f.setBold(true);
    text_->setFont(f);
    const QString minimize = QCoreApplication::translate("skin::SkinFrame", "Minimize");
    const QString closeText = QCoreApplication::translate("skin::SkinFrame", "Close");
    menu_ = new TitleButton(this, frame, "systemMenuButton",
                            QCoreApplication::translate("skin::SkinFrame", "Menu"), Glyph::kMenu);
    minimize_ = new TitleButton(this, frame, "minimizeButton", minimize, Glyph::kMinimize);
    close_ = new TitleButton(this, frame, "closeButton", closeText, Glyph::kClose);
    const bool all = buttons == SkinFrame::TitleButtons::kAll;
    menu_->setVisible(all);
    minimize_->setVisible(all);
    auto* systemMenu = new QMenu(this);
    systemMenu->setObjectName("systemMenu");
    systemMenu->addAction(minimize, frame, [frame] { frame->showMinimized(); });
    systemMenu->addAction(closeText, frame, [frame] { frame->close(); });
    connect(menu_, &QToolButton::clicked, this, [this, systemMenu] {
      systemMenu->popup(menu_->mapToGlobal(QPoint(0, menu_->height())));
    });
    connect(minimize_, &QToolButton::clicked, frame, [frame] { frame->showMinimized(); });
    connect(close_, &QToolButton::clicked, frame, [frame] { frame->close(); });
    Restyle();
  }

  void SetTitle(const QString& title) { text_->setText(title); }

  void Restyle() {
    const StyleColors& c = frame_->colors();
    PaintEmblem();
    QPalette pal = text_->palette();
    // The caption is the theme's title colour unless that would not read on its title bar.
    const QImage fill = frame_->themeBitmap(kTitleBar2);
    const QList<QColor> bar =
        fill.isNull() ? QList<QColor>{c.titleTop, c.titleBottom} : ExtremeColours(fill);
    pal.setColor(QPalette::WindowText, ReadableOn(bar, c.titleFont));
    text_->setPalette(pal);
    for (QToolButton* b : {menu_, minimize_, close_}) b->update();
    update();
  }

 protected:
  // The emblem is a pixmap: drawn again for the pixel ratio of the screen the window is on, so
  // that it stays sharp on a screen that scales.
  void PaintEmblem() {
    const qreal ratio = devicePixelRatioF();
    const StyleColors& c = frame_->colors();
    // A window is restyled when it is made and again when its theme arrives, mostly in the
    // same colours: the emblem is drawn only when its ink, its strip or the ratio changed.
    if (ratio == emblemRatio_ && c.titleFont == emblemInk_ && c.barBottom == emblemStrip_) return;
    emblemRatio_ = ratio;
    emblemInk_ = c.titleFont;
    emblemStrip_ = c.barBottom;
    icon_->setPixmap(WindowEmblem(16, c, ratio));
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != emblemRatio_)
      PaintEmblem();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (devicePixelRatioF() != emblemRatio_) PaintEmblem();
  }

  void resizeEvent(QResizeEvent*) override {
    const int h = height();
    icon_->setGeometry(5, (h - 16) / 2, 16, 16);
    int right = width() - 3;
    for (QToolButton* b : {close_, minimize_, menu_}) {
      if (b->isHidden()) continue;
      right -= b->width();
      b->move(right, (h - b->height()) / 2);
      right -= 1;
    }
    text_->setGeometry(26, 0, std::max(0, right - 30), h);
  }

  void paintEvent(QPaintEvent*) override {
    const StyleColors& c = frame_->colors();
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, c.titleTop);
    g.setColorAt(1, c.titleBottom);
    p.fillRect(rect(), g);
    // A theme's title bar: its middle piece stretched between its two ends.
    const QImage fill = frame_->themeBitmap(kTitleBar2);
    if (fill.isNull()) return;
    const QImage left = frame_->themeBitmap(kTitleBar1), right = frame_->themeBitmap(kTitleBar3);
    const int l = left.isNull() ? 0 : std::min(left.width(), width() / 2);
    const int r = right.isNull() ? 0 : std::min(right.width(), width() / 2);
    p.drawImage(QRect(l, 0, width() - l - r, height()), fill);
    if (l > 0) p.drawImage(QRect(0, 0, l, height()), left);
    if (r > 0) p.drawImage(QRect(width() - r, 0, r, height()), right);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) frame_->BeginMove(event->globalPosition().toPoint());
    event->accept();
  }

 private:
  SkinFrame* frame_;
  QLabel* icon_;
  QLabel* text_;
  QToolButton *menu_, *minimize_, *close_;
  qreal emblemRatio_ = 0;
  QColor emblemInk_, emblemStrip_;
};

SkinFrame::SkinFrame(QWidget* parent, TitleButtons buttons)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  InstallFontSubstitutes();
  InstallAccessibleFactory();
  titleBar_ = new SkinTitleBar(this, buttons);
  client_ = new QWidget(this);
  client_->setObjectName("clientArea");
  client_->setAutoFillBackground(true);
  StyleChanged();
}

QWidget* SkinFrame::titleBar() const {
  return titleBar_;
}

void SkinFrame::setClientSize(int width, int height) {
  setFixedSize(width, height);
  Relayout();
}

void SkinFrame::Relayout() {
  titleBar_->setGeometry(0, 0, width(), kTitleBarHeight);
  client_->setGeometry(0, kTitleBarHeight, width(), std::max(0, height() - kTitleBarHeight));
}

void SkinFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowTitleChange) titleBar_->SetTitle(windowTitle());
  QWidget::changeEvent(event);
}

void SkinFrame::resizeEvent(QResizeEvent* event) {
  Relayout();
  QWidget::resizeEvent(event);
}

void SkinFrame::BeginMove(const QPoint& globalPress) {
  EndMove();
  moveAnchor_ = globalPress;
  moveOrigin_ = pos();
  // Nothing is asked of the window manager yet: one that takes a move request on the press
  // grabs the pointer, and when the button is already up by the time it does (a quick click),
  // it keeps moving the window with the released pointer until the next click.
  move_ = Move::kPressed;
  qApp->installEventFilter(this);
}

void SkinFrame::StartMove(const QPoint& global) {
  // A window manager that takes the request grabs the pointer and moves the window; one
  // without the support refuses it here. One that accepts it and does nothing shows itself
  // by letting the moves of the pressed mouse through to us while the window stays put; then
  // too the window follows the mouse itself. The press's own grab keeps the moves coming to
  // this program, so no grab of ours competes with the window manager's.
  askedAt_ = global;
  QWindow* w = windowHandle();
  move_ = w && w->startSystemMove() ? Move::kAsked : Move::kFollowing;
}

void SkinFrame::EndMove() {
  if (move_ == Move::kNone) return;
  move_ = Move::kNone;
  qApp->removeEventFilter(this);
}

bool SkinFrame::eventFilter(QObject* watched, QEvent* event) {
  if (move_ != Move::kNone && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->globalPosition().toPoint();
      if (mouse->buttons() == Qt::NoButton) {
        EndMove();  // the release went elsewhere
      } else {
        if (move_ == Move::kPressed &&
            (at - moveAnchor_).manhattanLength() >= QApplication::startDragDistance())
          StartMove(at);
        // A few moves may slip through before the window manager's grab begins; only a drag
        // that got well under way with the window still in place tells of a refusal.
        if (move_ == Move::kAsked && pos() == moveOrigin_ && (at - askedAt_).manhattanLength() >= 8)
          move_ = Move::kFollowing;
        // The same event reaches the filter once per widget it is offered to; the place it
        // gives is the same each time.
        if (move_ == Move::kFollowing) move(moveOrigin_ + at - moveAnchor_);
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      EndMove();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SkinFrame::hideEvent(QHideEvent* event) {
  EndMove();
  QWidget::hideEvent(event);
}

void SkinFrame::StyleChanged() {
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, colors().form);
  client_->setPalette(pal);
  titleBar_->Restyle();
}

}  // namespace skin
